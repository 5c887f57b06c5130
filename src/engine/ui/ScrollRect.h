#pragma once
// A scroll view: its content rectangle is dragged by the pointer (or moved by the wheel) inside the
// viewport, across, down or both. Clamped keeps the content covering the viewport; Elastic lets it be
// pulled past the edge and springs it back; with inertia it glides on after a flick. The position is
// also readable and settable as fractions: 0 shows the left or bottom end, 1 the right or top end.
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Both must live as long as the scroll view (its descendants, as authored).
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // nullptr: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60.0f;  // canvas units per wheel step: about three lines, as desktops scroll
    Event<Vector2> onValueChanged;    // the normalised position, after it changed

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2(0.0f); }
    bool dragging() const { return dragging_; }

    void Awake() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  private:
    const RectTransform& viewRect() const;
    void UpdateBounds() const;
    // How far the content would have to move (view units) to cover the view after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    Vector2 ToLocal(Vector2 pixel) const;
    // Between view units and the units of the content's parent (its anchoredPosition).
    Vector2 ViewToContentParent(Vector2 d) const;
    Vector2 ContentParentToView(Vector2 d) const;
    void SetContentAnchoredPosition(Vector2 position);

    mutable Rect viewBounds_, contentBounds_;
    Vector2 pointerStartLocal_{0.0f}, contentStartPosition_{0.0f};
    Vector2 velocity_{0.0f};
    bool dragging_ = false;
    bool hasPrevious_ = false;
    Rect prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_{0.0f};
};

}  // namespace engine::ui
