#pragma once
// Plays an AnimatorController on its object: one current state whose clip runs over time and writes
// its properties every frame; triggers, bools, ints and floats that transitions test. A trigger stays
// set until a transition uses it or it is reset. Transitions are taken in LateUpdate, after every
// component's Update, so a state asked about right after SetTrigger is still the old one.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/ui/AnimatorController.h"

namespace engine::ui {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // 1 at the end of one pass through the clip
    float length = 0.0f;          // seconds
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
  public:
    float speed = 1.0f;

    // Starts the controller from its initial state with its parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInState(std::string_view name) const;
    std::string_view currentStateName() const;
    bool IsInTransition(int layer = 0) const;
    // Jumps to a state at a point of its clip (no cross-fade).
    void Play(std::string_view state, float normalizedTime = 0.0f);

    void LateUpdate() override;
    // Advances by `dt` seconds: takes at most one transition, then writes the clip values.
    void Step(float dt);

  private:
    float* Parameter(std::string_view name, AnimatorControllerParameter::Type type);
    float ParameterValue(std::string_view name) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void TryTransition();
    void Begin(const AnimatorState& state, float duration);
    void Apply() const;
    void WarnOnce(const std::string& message) const;
    static float ClipTime(const AnimatorState& state, float time);
    float NormalizedTime() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::unordered_map<std::string, float> values_;
    const AnimatorState* current_ = nullptr;
    const AnimatorState* previous_ = nullptr;  // cross-fading from
    float currentTime_ = 0.0f, previousTime_ = 0.0f;
    float transitionElapsed_ = 0.0f, transitionDuration_ = 0.0f;
    mutable std::set<std::string> warned_;
};

}  // namespace engine::ui
