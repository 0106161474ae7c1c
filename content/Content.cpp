#include "content/Content.h"

#include "content/EngineModules.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "game/core/Enums.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    engine.MakeCurrent();
    InstallEngineModules(engine);
    std::shared_ptr<const TemplateLibrary> templates = BuildTemplates();
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::INIT), [] { BuildStartupScene(); });
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::MAIN), [templates] { BuildGameScene(*templates); });
}

}  // namespace content
