/*
 * Turns declarations that refer to each other by name into tables that refer by index, so running
 * the machine needs no name lookups for states or conditions. Order matters while building:
 * parameters come before the states and transitions that use them, and states before the
 * transitions that join them. Entries are only added, never removed, which keeps the stored state
 * and parameter indexes valid.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Assert.h"
namespace engine {

int32_t AnimatorStringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Read as unsigned char so that bytes above 127 are not sign-extended into the upper bits. The
    // unsigned multiplication wraps modulo 2^32, and the final cast may give a negative number.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

AnimatorController::AnimatorController(std::string layerName) : layerName_(std::move(layerName)) {}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    INKDUEL_ASSERT(!name.empty() && FindParameter(name) < 0, "ANIM", "parameter names are unique");
    parameters_.push_back(AnimatorParameter{std::move(name), type, defaultValue});
    // This index is also the parameter's slot in each Animator's value array.
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.f : 0.f);
}

int AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}

int AnimatorController::AddState(const AnimatorStateDesc& desc) {
    INKDUEL_ASSERT(!desc.name.empty() && FindState(desc.name) < 0, "ANIM", "state names are unique");
    State s;
    s.name = desc.name;
    s.fullName = layerName_ + "." + desc.name;
    s.fullPathHash = AnimatorStringToHash(s.fullName);
    s.shortNameHash = AnimatorStringToHash(s.name);
    s.clip = desc.clip;
    s.speed = desc.speed;
    if (!desc.speedParameter.empty()) {
        // Looked up once, here, so the float must already be declared.
        s.speedParameter = FindParameter(desc.speedParameter);
        INKDUEL_ASSERT(
            s.speedParameter >= 0 && parameters_[s.speedParameter].type == AnimatorParameterType::Float,
            "ANIM", "a speed parameter is a declared float");
    }
    states_.push_back(std::move(s));
    if (defaultState_ < 0) defaultState_ = 0;
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::AddTransition(const AnimatorTransitionDesc& desc) {
    Transition t;
    // An empty source and a failed lookup both give -1, so the assert looks at desc.from to tell
    // them apart.
    t.from = desc.from.empty() ? -1 : FindState(desc.from);
    t.to = FindState(desc.to);
    INKDUEL_ASSERT((desc.from.empty() || t.from >= 0) && t.to >= 0, "ANIM",
                   "transitions join declared states");
    for (const AnimatorCondition& c : desc.conditions) {
        int p = FindParameter(c.parameter);
        INKDUEL_ASSERT(p >= 0 && parameters_[p].type == AnimatorParameterType::Bool, "ANIM",
                       "conditions test declared bools");
        t.conditions.push_back(Condition{p, c.value});
    }
    t.hasExitTime = desc.hasExitTime;
    t.exitTime = desc.exitTime;
    t.canTransitionToSelf = desc.canTransitionToSelf;
    if (t.from < 0) {
        // Inserting at the count puts the new entry behind the earlier any-state ones and ahead of
        // the rest: with [any1, a] and a count of 1, any2 goes to index 1, giving [any1, any2, a].
        // Animator relies on this order for priority.
        transitions_.insert(transitions_.begin() + anyStateCount_, std::move(t));
        ++anyStateCount_;
    } else {
        transitions_.push_back(std::move(t));
    }
}

void AnimatorController::SetDefaultState(std::string_view name) {
    // Replaces the default that AddState gave to the first state.
    defaultState_ = FindState(name);
    INKDUEL_ASSERT(defaultState_ >= 0, "ANIM", "the default state is declared");
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Because both forms match, AddState also refuses a short name equal to another state's full name.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name || states_[i].fullName == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
