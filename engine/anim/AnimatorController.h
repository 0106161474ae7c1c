// AnimatorController: the state machine an Animator runs — parameters (bool, float), states (a clip,
// a speed, an optional float parameter multiplying that speed), transitions between them and a
// default state. Built once by content, then shared read-only between animators through
// std::shared_ptr<const AnimatorController>; it holds clips, never objects or runtime values.
//
// One layer only ("BaseLayer" unless named otherwise); a state's full name is "<layer>.<state>".
// Transitions are tested in a fixed order: every any-state transition in the order added, then the
// transitions out of the current state in the order added; the first whose conditions all hold
// (and whose exit time is reached, if it has one) is taken. Conditions compare bool parameters.
// The Animator header says how a step of the machine runs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // a bool is 0 or 1
};

struct AnimatorStateDesc {
    std::string name{};
    std::shared_ptr<const AnimationClip> clip{};  // none: an empty state lasting one second
    float speed = 1;
    std::string speedParameter{};  // a float parameter multiplying `speed`; "" for none
};

struct AnimatorCondition {
    std::string parameter;  // a bool parameter
    bool value = true;      // holds when the parameter equals this
};

struct AnimatorTransitionDesc {
    std::string from{};  // a state name, or "" for any state
    std::string to{};
    std::vector<AnimatorCondition> conditions{};  // all must hold; none means always
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state from which the transition may be taken
    // An any-state transition into the current state restarts it only when this is set.
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    struct State {
        std::string name;
        std::string fullName;
        int32_t fullPathHash = 0;
        int32_t shortNameHash = 0;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        int speedParameter = -1;
    };
    struct Condition {
        int parameter = -1;
        bool value = true;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        bool canTransitionToSelf = false;
    };

    explicit AnimatorController(std::string layerName = "BaseLayer");

    // Declarations are programmer input: names are unique and references resolve, or it asserts.
    int AddBool(std::string name, bool defaultValue = false);
    int AddFloat(std::string name, float defaultValue = 0);
    // The first state added is the default until SetDefaultState says otherwise.
    int AddState(const AnimatorStateDesc& desc);
    void AddTransition(const AnimatorTransitionDesc& desc);
    void SetDefaultState(std::string_view name);

    const std::string& layerName() const { return layerName_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    // -1 when absent. FindState takes the short or the full name.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue);

    std::string layerName_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;  // any-state ones first, then in the order added
    int anyStateCount_ = 0;
    int defaultState_ = -1;
};

// The 32-bit name hash state infos carry (FNV-1a of the UTF-8 bytes).
int32_t AnimatorStringToHash(std::string_view name);

}  // namespace engine
