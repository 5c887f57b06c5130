/*
 * Collects parameters, states and transitions through chainable calls and finds them by name with
 * a linear scan in which the first match wins. Names inside a transition are not checked here, so
 * it may be added before the states it mentions.
 */
#include "engine/ui/AnimatorController.h"

namespace engine::ui {

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameter::Type type,
                                                     float defaultValue) {
    // A repeated name is ignored, keeping the first type and default, so several transitions can
    // share one trigger.
    if (!FindParameter(name)) parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::AddTriggerTransition(std::string from, std::string to,
                                                             const std::string& trigger, float duration) {
    AddParameter(trigger, AnimatorControllerParameter::Type::Trigger);
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({trigger, AnimatorCondition::Mode::If, 0.0f});
    t.duration = duration;
    return AddTransition(std::move(t));
}

// The pointer leads into the vector, so adding another state can invalidate it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorControllerParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// A default name that matches no state falls back to the first one added; null means there are no
// states.
const AnimatorState* AnimatorController::initialState() const {
    if (const AnimatorState* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace engine::ui
