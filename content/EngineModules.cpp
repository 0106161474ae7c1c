#include "content/EngineModules.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiSystem.h"
#include "game/objects/SoundManager.h"

namespace content {

void InstallEngineModules(engine::Engine& engine) {
    auto uiModule = std::make_unique<engine::UiSystem>();
    // Every click is heard, leaning to where the finger is; the scene's sound manager plays it.
    uiModule->onButtonClicked = [](const engine::Button&, std::optional<engine::Vec2> screen) {
        SoundManager::FeedbackAtScreen(FeedbackSound::BUTTON, screen ? screen->x : -1.f);
    };
    engine.SetUiModule(std::move(uiModule));
    engine.SetPhysicsModule(std::make_unique<engine::PhysicsModule>());
    engine.SetAnimationModule(std::make_unique<engine::AnimationSystem>(engine));
    engine.SetAudioModule(std::make_unique<engine::AudioMixer>(engine));
    auto render = std::make_unique<engine::RenderModule>();
    // The UI canvas is drawn over the cameras every frame.
    engine::Engine* owner = &engine;
    render->SetOverlayFill([owner](engine::DrawList2D& list) {
        if (engine::UiSystem* ui = engine::UiSystem::Of(*owner)) ui->BuildDrawList(list);
    });
    engine.SetRenderModule(std::move(render));
}

}  // namespace content
