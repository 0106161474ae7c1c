#include "content/Content.h"

#include "content/EngineModules.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "engine/core/Engine.h"
#include "game/core/Enums.h"

namespace content {

namespace {

void PrepareSounds(const SoundLibrary& sounds) {
    for (const ClipList* list : {&sounds.bgms, &sounds.sfxs, &sounds.summonWeaponSfxs})
        for (const auto& clip : *list)
            if (clip) clip->Prepare();
}

}  // namespace

void RegisterContent(engine::Engine& engine, TemplateBuild when) {
    engine.MakeCurrent();
    InstallEngineModules(engine);
    // By default the templates wait for the first build of the game scene, so the start-up scene's first
    // frame does not wait for them; every later build reuses them.
    auto templates = std::make_shared<std::shared_ptr<const TemplateLibrary>>();
    if (when == TemplateBuild::Now) {
        *templates = BuildTemplates();
        PrepareSounds((*templates)->sounds);
    }
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::INIT), [] { BuildStartupScene(); });
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::MAIN), [templates] {
        if (!*templates) *templates = BuildTemplates();
        BuildGameScene(**templates);
    });
}

}  // namespace content
