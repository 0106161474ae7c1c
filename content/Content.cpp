#include "content/Content.h"

#include "content/EngineModules.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "engine/core/Engine.h"
#include "game/hub/HubEnums.h"

namespace content {

GameTemplates::GameTemplates() : builder_(std::make_unique<TemplateBuilder>()) {}
GameTemplates::~GameTemplates() = default;

bool GameTemplates::BuildStep() {
    return library_ || builder_->Step();
}

const TemplateLibrary& GameTemplates::Library() {
    if (!library_) library_ = builder_->Finish();
    return *library_;
}

std::shared_ptr<GameTemplates> RegisterContent(engine::Engine& engine) {
    engine.MakeCurrent();
    InstallEngineModules(engine);
    // The templates wait for the first build of the game scene, so the start-up scene's first frame
    // does not wait for them; every later build reuses them.
    auto templates = std::make_shared<GameTemplates>();
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::INIT), [] { BuildStartupScene(); });
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::MAIN),
                         [templates] { BuildGameScene(templates->Library()); });
    return templates;
}

}  // namespace content
