#pragma once
// The description an Animator plays: parameters (triggers, bools, ints, floats), named states with
// their clips, and transitions between states taken when their conditions hold. A transition from
// the empty state name leaves any state. Built in code; shared between the objects that use it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/AnimationClip.h"

namespace engine::ui {

struct AnimatorControllerParameter {
    enum class Type { Trigger, Bool, Int, Float };
    std::string name;
    Type type = Type::Trigger;
    float defaultValue = 0.0f;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;  // If: a trigger is set or a bool is true
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;  // also wait until the state has played this fraction of its clip
    float exitTime = 1.0f;
    float duration = 0.0f;            // seconds of cross-fade from the old state's values to the new ones
    bool canTransitionToSelf = true;  // an any-state transition may restart the state it leaves
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // nullptr: the state animates nothing
    float speed = 1.0f;
};

class AnimatorController {
  public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    AnimatorController& AddParameter(std::string name, AnimatorControllerParameter::Type type,
                                     float defaultValue = 0.0f);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                                 float speed = 1.0f);
    AnimatorController& AddTransition(AnimatorTransition transition);
    // A transition on a trigger, declaring the trigger when it is new.
    AnimatorController& AddTriggerTransition(std::string from, std::string to, const std::string& trigger,
                                             float duration = 0.0f);

    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorControllerParameter* FindParameter(std::string_view name) const;
    const AnimatorState* initialState() const;
};

}  // namespace engine::ui
