#include "content/EngineModules.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/UiSystem.h"

namespace content {

void InstallEngineModules(engine::Engine& engine) {
    engine.SetUiModule(std::make_unique<engine::UiSystem>());
    engine.SetPhysicsModule(std::make_unique<engine::PhysicsModule>());
    engine.SetAnimationModule(std::make_unique<engine::AnimationSystem>(engine));
}

}  // namespace content
