/*
 * Steps a state machine over shared, read-only controller data and plays the clip of the state it
 * settles in. The parameter setters write into an array indexed like the controller's parameters;
 * Advance reads that array to pick transitions and scale time, then samples the pose and fires
 * events. A controller with a default state must be set first, otherwise Advance does nothing.
 * Event handlers run last because they may change or destroy the animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (fullName.empty()) return false;
    if (name == fullName) return true;
    // Cuts at the first dot: in "BaseLayer.Idle1" it sits at index 9, so "Idle1" is what gets
    // compared.
    size_t dot = fullName.find('.');
    return dot != std::string::npos && name == std::string_view(fullName).substr(dot + 1);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// The state index, playhead and warning lists start from their initial values instead of being
// copied. Enter then starts the default state without resetting values_, which going through
// SetController would do.
Animator::Animator(const Animator& o) : AnimationPlayer(o), values_(o.values_), speed_(o.speed_) {
    controller_ = o.controller_;
    if (controller_ && controller_->defaultState() >= 0) Enter(controller_->defaultState());
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // values_ must stay parallel to the controller's parameters, because states and conditions
    // refer to them by index. With no controller it stays empty and state_ stays -1, which the
    // readers check before indexing.
    values_.clear();
    state_ = -1;
    playhead_.Restart();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    if (controller_->defaultState() >= 0) Enter(controller_->defaultState());
}

void Animator::WarnParameterOnce(std::string_view name, std::string_view problem) const {
    // Keyed by name alone, so a name already logged as missing stays silent if it later has the
    // wrong type. The list is mutable because the const getters warn too.
    if (std::find(warnedParameters_.begin(), warnedParameters_.end(), name) != warnedParameters_.end())
        return;
    warnedParameters_.emplace_back(name);
    Log::Warning("ANIM", "animator on '" + gameObject().name + "': parameter '" + std::string(name) + "' " +
                             std::string(problem));
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    // A missing controller counts as an unknown name, so past the next check controller_ is not
    // null.
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        WarnParameterOnce(name, "does not exist");
        return -1;
    }
    if (controller_->parameters()[i].type != type) {
        WarnParameterOnce(name, type == AnimatorParameterType::Bool ? "is not a bool" : "is not a float");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    if (i >= 0) values_[i] = value ? 1.f : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    if (i >= 0) values_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.f;
}

const AnimatorController::State* Animator::CurrentState() const {
    return controller_ && state_ >= 0 ? &controller_->states()[state_] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    INKDUEL_ASSERT(layerIndex == 0, "ANIM", "animators have one layer");
    (void)layerIndex;
    AnimatorStateInfo info;
    const AnimatorController::State* s = CurrentState();
    if (!s) return info;
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->shortNameHash;
    info.fullName = s->fullName;
    info.normalizedTime = playhead_.NormalizedTime(s->clip.get());
    info.length = ClipPlayhead::LengthOf(s->clip.get());
    info.speed = s->speed;
    info.speedMultiplier = s->speedParameter >= 0 ? values_[s->speedParameter] : 1.f;
    info.loop = s->clip && s->clip->loop();
    return info;
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    const AnimatorController::State* s = CurrentState();
    return s ? s->fullName : none;
}

float Animator::normalizedTime() const {
    const AnimatorController::State* s = CurrentState();
    return s ? playhead_.NormalizedTime(s->clip.get()) : 0.f;
}

// Restarting the playhead also reopens the clip's start, which lets an event at time 0 fire on the
// next forward move.
void Animator::Enter(int state) {
    state_ = state;
    playhead_.Restart();
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions)
        if ((values_[c.parameter] != 0) != c.value) return false;
    // Right after Enter the time is 0, so an exit time above 0 holds a chain of transitions in the
    // new state until a later advance. With a 2 second clip, 1.5 seconds played gives 0.75, short
    // of an exit time of 1.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    return true;
}

// Returns an index into the controller's transitions, or -1 to stay. The -1 inside the loop is
// stronger than a skip: it also shuts out the later transitions, even those whose conditions hold.
int Animator::PickTransition() const {
    const auto& transitions = controller_->transitions();
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        if (t.from >= 0 && t.from != state_) continue;
        if (!ConditionsHold(t)) continue;
        // A holding any-state transition into the current state keeps it: death stays death while
        // its bool is on, however the later bools stand.
        if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return -1;
        return static_cast<int>(i);
    }
    return -1;
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || state_ < 0) return;

    // 1. State machine, settled: each state at most once per advance.
    std::vector<bool>& entered = entered_;
    entered.assign(controller_->states().size(), false);
    // The starting state counts as entered, so a circle cannot return to it: from A, with A to B
    // and B to A both holding, the second is refused and the animator rests in B.
    entered[state_] = true;
    for (;;) {
        int t = PickTransition();
        if (t < 0) break;
        int to = controller_->transitions()[t].to;
        if (to == state_) {  // a restart of the current state ends the settling
            Enter(to);
            break;
        }
        if (entered[to]) break;
        entered[to] = true;
        Enter(to);
    }

    // 2. Time. The clip is held here so a handler that swaps the controller cannot free it under us.
    const AnimatorController::State& s = controller_->states()[state_];
    std::shared_ptr<const AnimationClip> clip = s.clip;
    // Speed 0.5, state speed 2 and a parameter of 1.5 multiply to 1.5, so a 0.02 second frame
    // moves the playhead by 0.03. When the product is clamped to 0 the playhead ignores the call,
    // and no events are crossed.
    double multiplier = static_cast<double>(speed_) * s.speed;
    if (s.speedParameter >= 0) multiplier *= values_[s.speedParameter];
    // Taken from the kept buffer, so a handler that advances this animator again cannot clobber it.
    std::vector<const AnimationEvent*> crossed;
    crossed.swap(crossed_);
    // The buffer may still hold pointers from an earlier advance whose clip is gone; they are
    // dropped unread.
    crossed.clear();
    playhead_.Advance(clip.get(), deltaTime * std::max(0.0, multiplier), crossed);

    // 3. Pose.
    if (clip) clip->Sample(gameObject(), playhead_.ClipTime(clip.get()));

    // 4. Events. A handler may destroy this component outright (Destroy of a component is immediate).
    Ref<Animator> self(this);
    GameObject& target = gameObject();
    // The pointers lead into the clip held above, so a handler that swaps the controller does not
    // cut this list short.
    for (const AnimationEvent* e : crossed) {
        DeliverClipEvent(target, *e, warnedEvents_);
        // self is tested first: once the component is gone, neither isActiveAndEnabled nor a
        // member may be touched.
        if (!self || !isActiveAndEnabled()) return;
    }
    // Hands the buffer back for the next advance, unless a nested advance already left one at
    // least as large.
    if (crossed_.capacity() < crossed.capacity()) crossed_.swap(crossed);
}

}  // namespace engine
