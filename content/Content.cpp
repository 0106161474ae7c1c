#include "content/Content.h"

#include "content/EngineModules.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "engine/core/Engine.h"
#include "game/core/Enums.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    engine.MakeCurrent();
    InstallEngineModules(engine);
    // The templates wait for the first build of the game scene, so the start-up scene's first frame
    // does not wait for them; every later build reuses them.
    auto templates = std::make_shared<std::shared_ptr<const TemplateLibrary>>();
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::INIT), [] { BuildStartupScene(); });
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::MAIN), [templates] {
        if (!*templates) *templates = BuildTemplates();
        BuildGameScene(**templates);
    });
}

}  // namespace content
