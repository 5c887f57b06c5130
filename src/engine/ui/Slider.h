#pragma once
// A value between minValue and maxValue set by dragging along the control. The fill rectangle
// stretches from the start to the value and the handle sits at the value; both move inside their
// parent (the slide area). Pressing away from the handle jumps the value to the pointer; pressing the
// handle keeps the grip where it was taken.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    RectTransform* fillRect = nullptr;    // a descendant of the slider
    RectTransform* handleRect = nullptr;  // a descendant of the slider
    Direction direction = Direction::LeftToRight;

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 to 1.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

  private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 pointer);
    int axis() const;
    bool reversed() const;
    // The rectangle the pointer position is measured in.
    const RectTransform& slideArea() const;

    float minValue_ = 0.0f, maxValue_ = 1.0f, value_ = 0.0f;
    bool wholeNumbers_ = false;
    Vector2 gripOffset_{0.0f};  // pointer minus handle centre when the handle was pressed, pixels
};

}  // namespace engine::ui
