// AnimationPlayer: the base of the components the animation system advances once a frame (Animator,
// Animation). While it is enabled on an active object of a live scene it is registered with the
// engine's AnimationSystem; disabling, deactivating or destroying it takes it out again. It owns no
// clip data; subclasses say what one advance does.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class AnimationPlayer : public Behaviour {
public:
    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer& o) : Behaviour(o) {}

    // Plays `deltaTime` scaled seconds: state, pose, then the clip events crossed.
    virtual void Advance(float deltaTime) = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
};

}  // namespace engine
