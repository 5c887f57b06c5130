/*
 * Runs a state machine over named float values and writes the current state's clip to the object
 * and its descendants. A step advances the clocks, applies the clip, looks for one transition, and
 * applies again if that changed the state or its time. The parameter setters only store values, so
 * their effect shows at the next step. A transition with a duration keeps the old state and its
 * clock for blending until the fade has run out. The state pointers lead into the controller's
 * list of states, which must not change while it is being played.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
using Type = AnimatorControllerParameter::Type;

// Finds the curve of the state being left that drives the same property of the same object. Null
// when there is none, in which case the new state's value applies at full strength from the start
// of the fade.
const AnimationCurve* FindCurve(const AnimatorState* state, const AnimationCurve& like) {
    if (!state || !state->clip) return nullptr;
    for (const AnimationCurve& c : state->clip->curves)
        if (c.path == like.path && c.property == like.property) return &c;
    return nullptr;
}
}  // namespace

// Both state pointers are replaced along with the controller that owns their targets. A null
// controller, or one without states, leaves current_ null, and Step then does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    current_ = previous_ = nullptr;
    currentTime_ = previousTime_ = transitionElapsed_ = transitionDuration_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
    current_ = controller_->initialState();
}

// The same problem would come up every frame, so the text of each message is remembered and logged
// once per animator, even across a change of controller.
void Animator::WarnOnce(const std::string& message) const {
    if (warned_.insert(message).second) Log::Warning(message);
}

// Gives the setters the stored value to write, or null after a warning when the name is undeclared
// or has another type, so a mistaken call changes nothing.
float* Animator::Parameter(std::string_view name, Type type) {
    const AnimatorControllerParameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
    if (!p || p->type != type) {
        WarnOnce("Animator on \"" + gameObject().name + "\" has no parameter \"" + std::string(name) +
                 "\" of that type");
        return nullptr;
    }
    return &values_[p->name];
}

// Reading is laxer than writing: an unknown name gives 0 without a warning and the type is not
// checked, so GetBool on an int holding 3 is true.
float Animator::ParameterValue(std::string_view name) const {
    auto it = values_.find(std::string(name));
    return it == values_.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(std::string_view name) {
    if (float* v = Parameter(name, Type::Trigger)) *v = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (float* v = Parameter(name, Type::Trigger)) *v = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (float* v = Parameter(name, Type::Bool)) *v = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    return ParameterValue(name) != 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // A float holds every integer exactly only up to 16777216 in magnitude; beyond that the value
    // may be rounded.
    if (float* v = Parameter(name, Type::Int)) *v = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(ParameterValue(name));
}
void Animator::SetFloat(std::string_view name, float value) {
    if (float* v = Parameter(name, Type::Float)) *v = value;
}
float Animator::GetFloat(std::string_view name) const {
    return ParameterValue(name);
}

// Maps a state's clock, which keeps running past the end, to a point in its clip. At 5 s in a 2 s
// clip this is 1 s when looping and 2 s when not.
float Animator::ClipTime(const AnimatorState& state, float time) {
    if (!state.clip) return time;
    const float length = state.clip->length();
    if (length <= 0.0f) return 0.0f;
    return state.clip->loop ? std::fmod(time, length) : std::min(time, length);
}

// Not wrapped or clamped: 5 s into a 2 s clip gives 2.5. A state with no clip, or one of zero
// length, counts as finished as soon as its clock has moved forward, so an exit time of 1 does not
// block it.
float Animator::NormalizedTime() const {
    if (!current_) return 0.0f;
    const float length = current_->clip ? current_->clip->length() : 0.0f;
    if (length <= 0.0f) return currentTime_ > 0.0f ? 1.0f : 0.0f;
    return currentTime_ / length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!current_) return info;
    info.name = current_->name;
    info.normalizedTime = NormalizedTime();
    info.length = current_->clip ? current_->clip->length() : 0.0f;
    return info;
}

bool Animator::IsInState(std::string_view name) const {
    return current_ && current_->name == name;
}
std::string_view Animator::currentStateName() const {
    return current_ ? std::string_view(current_->name) : std::string_view();
}
bool Animator::IsInTransition(int) const {
    return previous_ != nullptr;
}

// Ends a running cross-fade and leaves the clip values to be written by the next step. An unknown
// state changes nothing.
void Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        WarnOnce("Animator on \"" + gameObject().name + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    Begin(*s, 0.0f);
    // Has to follow Begin, which sets the clock to 0. Half of a 4 s clip starts at 2 s; without a
    // clip the start is 0.
    currentTime_ = normalizedTime * (s->clip ? s->clip->length() : 0.0f);
}

// An empty list holds, which lets a transition depend on its exit time alone. Values of every type
// are compared as floats, and Equals is exact.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = ParameterValue(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                ok = v != 0.0f;
                break;
            case AnimatorCondition::Mode::IfNot:
                ok = v == 0.0f;
                break;
            case AnimatorCondition::Mode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = v != c.threshold;
                break;
            case AnimatorCondition::Mode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = v < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// A fade begun during another one starts from the state current now; the older state is dropped,
// so at most two states are ever blended. The state being left keeps its clock and goes on playing
// during the fade.
void Animator::Begin(const AnimatorState& state, float duration) {
    if (duration > 0.0f && current_) {
        previous_ = current_;
        previousTime_ = currentTime_;
    } else {
        previous_ = nullptr;
    }
    current_ = &state;
    currentTime_ = 0.0f;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = duration;
}

// Needs a controller and a current state, which Step has checked. Returns after the first
// transition taken, so a chain of transitions advances one state per step.
void Animator::TryTransition() {
    // Transitions from any state come first, then those of the current state, each in their order.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : controller_->transitions) {
            const bool fromAny = t.from.empty();
            if (pass == 0 ? !fromAny : (fromAny || t.from != current_->name)) continue;
            // Without this, a condition that stays true, such as a bool, would restart the state
            // on every step.
            if (fromAny && !t.canTransitionToSelf && t.to == current_->name) continue;
            // With nothing to wait for, such a transition would fire at once, so it is never
            // taken.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            // The fraction keeps growing in a looping state, so once exitTime is passed the
            // transition stays open on later loops too.
            if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Looked up before the triggers are cleared, so a transition to an unknown state uses
            // up none of them and the search goes on.
            const AnimatorState* target = controller_->FindState(t.to);
            if (!target) {
                WarnOnce("Animator transition to unknown state \"" + t.to + "\"");
                continue;
            }
            // Only the transition actually taken resets its triggers; one that failed on another
            // condition leaves them set for later. Bools and numbers keep their values.
            for (const AnimatorCondition& c : t.conditions)
                if (const auto* p = controller_->FindParameter(c.parameter); p && p->type == Type::Trigger)
                    values_[p->name] = 0.0f;
            Begin(*target, t.duration);
            return;
        }
}

void Animator::LateUpdate() {
    Step(Time::deltaTime());
}

// A dt of 0 moves no clock but still writes the values and can take a transition.
void Animator::Step(float dt) {
    if (!controller_ || !current_) return;
    // The speeds multiply: a dt of 0.1 with an animator speed of 2 and a state speed of 0.5
    // advances the clip by 0.1 s.
    const float step = dt * speed;
    currentTime_ += step * current_->speed;
    if (previous_) {
        previousTime_ += step * previous_->speed;
        // Counts plain dt, so the speeds change how fast the clips play but not how long the fade
        // lasts.
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_) previous_ = nullptr;
    }
    // The state being left first shows where its clip got to (its end, when it ran out), so that a
    // state without a clip of its own takes over from there.
    Apply();
    const AnimatorState* before = current_;
    const float beforeTime = currentTime_;
    TryTransition();
    // Shows the new state in the same frame. The time is compared too because a state that
    // restarts itself keeps the same pointer and only its clock goes back.
    if (current_ != before || currentTime_ != beforeTime) Apply();
}

// Writes only what the current clip has curves for; everything else, including properties that
// only the old state animated, keeps its last value.
void Animator::Apply() const {
    if (!current_ || !current_->clip) return;
    // Share of the new state: 0.1 s into a 0.4 s fade it is 0.25, so three quarters of the value
    // still come from the old state.
    const float w = previous_ && transitionDuration_ > 0.0f
                        ? std::min(1.0f, transitionElapsed_ / transitionDuration_)
                        : 1.0f;
    for (const AnimationCurve& curve : current_->clip->curves) {
        float value = curve.Evaluate(ClipTime(*current_, currentTime_));
        if (w < 1.0f)
            if (const AnimationCurve* before = FindCurve(previous_, curve))
                value = glm::mix(before->Evaluate(ClipTime(*previous_, previousTime_)), value, w);
        // Looked up on each call, so a child that is added or renamed later is picked up. A
        // missing one skips only its own curve.
        Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (!target) {
            WarnOnce("Animator on \"" + gameObject().name + "\" finds no object \"" + curve.path + "\"");
            continue;
        }
        GameObject& o = target->gameObject();
        switch (curve.property) {
            case AnimatedProperty::AnchoredPositionX:
            case AnimatedProperty::AnchoredPositionY:
            case AnimatedProperty::SizeDeltaX:
            case AnimatedProperty::SizeDeltaY: {
                const int axis = curve.property == AnimatedProperty::AnchoredPositionX ||
                                         curve.property == AnimatedProperty::SizeDeltaX
                                     ? 0
                                     : 1;
                const bool position = curve.property == AnimatedProperty::AnchoredPositionX ||
                                      curve.property == AnimatedProperty::AnchoredPositionY;
                auto* rt = o.GetComponent<RectTransform>();
                if (!rt) {
                    // An object without a RectTransform is moved by its local position; a size has
                    // no counterpart there and is skipped without a warning.
                    if (position) target->localPosition[axis] = value;
                    break;
                }
                // The whole vector is read back and one axis replaced, so separate X and Y curves
                // do not overwrite each other.
                Vector2 v = position ? rt->anchoredPosition() : rt->sizeDelta();
                v[axis] = value;
                position ? rt->SetAnchoredPosition(v) : rt->SetSizeDelta(v);
                break;
            }
            case AnimatedProperty::ScaleX:
                target->localScale.x = value;
                break;
            case AnimatedProperty::ScaleY:
                target->localScale.y = value;
                break;
            case AnimatedProperty::ScaleZ:
                target->localScale.z = value;
                break;
            case AnimatedProperty::GroupAlpha:
                if (auto* g = o.GetComponent<CanvasGroup>())
                    g->alpha = value;
                else
                    WarnOnce("Animated object \"" + o.name + "\" has no CanvasGroup");
                break;
            case AnimatedProperty::GraphicAlpha:
                if (auto* g = o.GetComponent<Graphic>())
                    g->color.w = value;
                else
                    WarnOnce("Animated object \"" + o.name + "\" has no graphic");
                break;
            case AnimatedProperty::Active:
                // The blended value is tested, so a fade from 0 to 1 switches the object on
                // halfway through.
                o.SetActive(value >= 0.5f);
                break;
        }
    }
}

}  // namespace engine::ui
