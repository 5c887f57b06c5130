// libFuzzer target for the packaged animator controllers (.anim text): any input must either be
// refused with an AnimatorFormatError naming a line of it, or give a whole controller (finite numbers,
// keys in time order, every state a transition or the default names declared) that an Animator then
// plays, every trigger and bool set, without a fault.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine::ui;

bool Finite(float value) {
    return std::isfinite(value);
}

// The controller is whole: what its states and transitions name exists, and every number is usable.
void CheckWhole(const AnimatorController& controller) {
    if (controller.states.empty() || !controller.initialState()) std::abort();
    if (!controller.defaultState.empty() && !controller.FindState(controller.defaultState)) std::abort();
    for (const AnimatorControllerParameter& parameter : controller.parameters)
        if (!Finite(parameter.defaultValue)) std::abort();
    for (const AnimatorTransition& transition : controller.transitions) {
        if (!transition.from.empty() && !controller.FindState(transition.from)) std::abort();
        if (!controller.FindState(transition.to)) std::abort();
        if (!Finite(transition.duration) || !Finite(transition.exitTime)) std::abort();
        for (const AnimatorCondition& condition : transition.conditions)
            if (!controller.FindParameter(condition.parameter) || !Finite(condition.threshold)) std::abort();
    }
    for (const AnimatorState& state : controller.states) {
        if (!Finite(state.speed)) std::abort();
        if (!state.clip) continue;
        for (const AnimationCurve& curve : state.clip->curves) {
            if (curve.keys.empty()) std::abort();
            for (size_t i = 0; i < curve.keys.size(); ++i) {
                const Keyframe& key = curve.keys[i];
                if (!Finite(key.time) || !Finite(key.value) || key.time < 0.0f) std::abort();
                if (i > 0 && key.time < curve.keys[i - 1].time) std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<AnimatorController> controller;
    try {
        controller = ParseAnimatorController(text, "Fuzz.anim");
    } catch (const AnimatorFormatError& error) {
        const std::string prefix = "Fuzz.anim:";
        const std::string what = error.what();
        if (!what.starts_with(prefix)) std::abort();
        const int line = std::atoi(what.c_str() + prefix.size());
        if (line < 1 || line > 1 + std::count(text.begin(), text.end(), '\n')) std::abort();
        return 0;
    }
    CheckWhole(*controller);

    // Played on an object with what the properties move; the curves' paths name objects that are missing.
    engine::Scene scene("Fuzz");
    engine::GameObject& object = scene.CreateGameObject("Animated");
    RequireRectTransform(object);
    object.AddComponent<CanvasGroup>();
    Animator& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    for (int frame = 0; frame < 8; ++frame) {
        for (const AnimatorControllerParameter& parameter : controller->parameters)
            if (parameter.type == AnimatorControllerParameter::Type::Trigger)
                animator.SetTrigger(parameter.name);
            else if (parameter.type == AnimatorControllerParameter::Type::Bool)
                animator.SetBool(parameter.name, frame % 2 == 0);
            else if (parameter.type == AnimatorControllerParameter::Type::Int)
                animator.SetInteger(parameter.name, frame);
            else
                animator.SetFloat(parameter.name, static_cast<float>(frame) * 0.5f);
        animator.Step(0.125f);
    }
    return 0;
}
