// Animator: runs an AnimatorController on its object. It keeps the parameter values, the current
// state (always exactly one), that state's play time and a playback speed; it shares the controller
// and its clips with every other animator using them.
//
// One advance (engine frame phase 6, through AnimationSystem), in this order:
//  1. State machine: while a transition's conditions hold (any-state transitions first, then those
//     out of the current state, each in the order declared), the animator enters its target at time
//     0. An any-state transition that holds and leads to the current state (without
//     canTransitionToSelf) keeps the animator where it is and ends the search. Exit times compare with the
//     normalized time reached by the previous advance. A state is entered at most once per advance, so
//     transitions that lead in a circle stop where they close.
//  2. Time: the state's playhead moves by deltaTime x speed() x state speed x the state's speed
//     parameter (when it has one); a negative product counts as 0.
//  3. Pose: the clip is sampled at the new time (a non-looping clip holds its last pose while the
//     normalized time keeps growing past 1).
//  4. Events: every clip event crossed by step 2 (see ClipPlayhead) calls its method on the
//     behaviours of this object, in time order. An event at time 0 fires in the first advance after
//     the state is entered that moves time forward. Should a handler disable or destroy the
//     animator, the remaining events of that advance are dropped.
// Parameter changes take effect at the next advance. Disabling pauses: state, time and parameters
// are kept. A copy made by Instantiate keeps the controller and parameter values and starts over in
// the default state.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayhead.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    int32_t fullPathHash = 0;   // hash of "BaseLayer.HammerAttack"
    int32_t shortNameHash = 0;  // hash of "HammerAttack"
    std::string fullName;
    float normalizedTime = 0;   // unwrapped: 2.5 is halfway through the third play
    float length = 0;           // seconds of the state's clip
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // its speed parameter's value, 1 without one
    bool loop = false;
    // True for the full name ("BaseLayer.HammerAttack") or the short one ("HammerAttack").
    bool IsName(std::string_view name) const;
};

class Animator final : public AnimationPlayer {
public:
    INKDUEL_COMPONENT(Animator)

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& o);

    // Resets the parameters to their defaults and enters the default state at time 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // An unknown name, or one of the other type, is logged once and otherwise ignored (reads give
    // false / 0).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Playback multiplier of the whole animator (the slow motion of a perfect win sets 0.1).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Layer 0 is the only layer. Empty (hash 0, no name) without a controller or states.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // Full name of the current state ("BaseLayer.Idle1"), or "" when there is none.
    const std::string& currentStateName() const;
    float normalizedTime() const;

    void Advance(float deltaTime) override;

    // The hash AnimatorStateInfo carries, for comparing with fullPathHash / shortNameHash.
    static int32_t StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

private:
    const AnimatorController::State* CurrentState() const;
    void Enter(int state);
    int PickTransition() const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    void WarnParameterOnce(std::string_view name, std::string_view problem) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // per controller parameter; a bool is 0 or 1
    int state_ = -1;
    ClipPlayhead playhead_;
    float speed_ = 1;
    mutable std::vector<std::string> warnedParameters_;  // names already logged
    std::vector<std::string> warnedEvents_;
    // Scratch space of Advance, kept between frames.
    std::vector<bool> entered_;
    std::vector<const AnimationEvent*> crossed_;
};

}  // namespace engine
