/*
 * Turns pointer positions into a value and the value into anchors of the fill and handle
 * rectangles. A press or drag goes through UpdateDrag, which measures a fraction along the slide
 * area, and SetNormalizedValue, which maps it to the range. The setters that change the value or
 * its limits end in Set, where the value is clamped, the visuals are moved and listeners may be
 * told.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::Start() {
    Selectable::Start();
    // Places the fill and handle for the initial value, for which Set may never have been called.
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == value_) {
        // An unchanged value can still need new anchors because a limit moved: at value 5, raising
        // the maximum from 10 to 20 takes the fraction from 0.5 to 0.25. Listeners are not called
        // in that case.
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    // The old value is set again so that it is clamped to the new limit, which notifies listeners
    // if it changes.
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below. Swapped limits work: from 10 to 0, the value 7.5
    // gives -2.5 / -10 = 0.25.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    // With limits 0 and 10, 0.25 gives 2.5, which whole numbers round to 3, so the handle settles
    // at 0.3 and not under the pointer.
    SetValue(glm::mix(minValue_, maxValue_, std::clamp(v, 0.0f, 1.0f)));
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    if (fillRect) {
        Vector2 aMin = fillRect->anchorMin(), aMax = fillRect->anchorMax();
        // Only the anchors along the slider's axis change. At t = 0.25 the fill spans 0 to 0.25,
        // or 0.75 to 1 when reversed, with the handle at 0.25 or 0.75.
        aMin[a] = reversed() ? 1.0f - t : 0.0f;
        aMax[a] = reversed() ? 1.0f : t;
        fillRect->SetAnchorMin(aMin);
        fillRect->SetAnchorMax(aMax);
    }
    if (handleRect) {
        Vector2 aMin = handleRect->anchorMin(), aMax = handleRect->anchorMax();
        aMin[a] = aMax[a] = reversed() ? 1.0f - t : t;
        handleRect->SetAnchorMin(aMin);
        handleRect->SetAnchorMax(aMax);
    }
}

// The handle's parent comes first because the handle's anchors are fractions of that rectangle, so
// a fraction measured there puts the handle under the pointer.
const RectTransform& Slider::slideArea() const {
    if (handleRect)
        if (const RectTransform* parent = handleRect->parentRectTransform()) return *parent;
    if (fillRect)
        if (const RectTransform* parent = fillRect->parentRectTransform()) return *parent;
    return rectTransform();
}

void Slider::UpdateDrag(Vector2 pointer) {
    const Rect area = slideArea().pixelRect();
    const int a = axis();
    const float length = area.size()[a];
    if (length <= 0.0f) return;
    // An area starting at pixel 100 and 200 long, with the pointer at 160 and a grip of 10, gives
    // (160 - 10 - 100) / 200 = 0.25. A reversed slider takes 0.75.
    float t = std::clamp((pointer[a] - gripOffset_[a] - area.min[a]) / length, 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Cleared on each accepted press, since OnDrag keeps using the offset until the next one.
    gripOffset_ = Vector2(0.0f);
    if (handleRect && handleRect->gameObject().activeInHierarchy() &&
        handleRect->pixelRect().Contains(e.position)) {
        gripOffset_ = e.position - handleRect->pixelRect().center();
        // Taking hold of the handle leaves the value as it is; only a following drag changes it.
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Asks for dragging without a threshold, so that small movements already count.
    e.useDragThreshold = false;
}

}  // namespace engine::ui
