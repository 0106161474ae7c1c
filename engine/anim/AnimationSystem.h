// AnimationSystem: the engine's animation module. Once a frame (after Update, delayed calls and
// coroutines, before tweens) it advances every registered player by the scaled frame time, in the
// order they registered. Players register themselves while enabled and active; the system only
// observes them (weak references) and never scans the scene after construction.
// Install it with engine.SetAnimationModule(std::make_unique<AnimationSystem>(engine)).
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Modules.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationPlayer;
class Engine;

class AnimationSystem final : public IAnimationModule {
public:
    // Takes in the players already enabled in the engine's live scenes.
    explicit AnimationSystem(Engine& engine);

    // The system installed in `engine`, or nullptr.
    static AnimationSystem* Of(Engine& engine);

    void Register(AnimationPlayer& player);
    void Unregister(AnimationPlayer& player);
    bool IsRegistered(const AnimationPlayer& player) const;
    size_t registeredCount() const;

    void Advance(float deltaTime) override;

private:
    std::vector<Ref<AnimationPlayer>> players_;
    std::vector<Ref<AnimationPlayer>> snapshot_;  // kept between frames
};

}  // namespace engine
