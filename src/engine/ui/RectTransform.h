#pragma once
// The rectangle of a UI object. Its corners follow anchors, fractions of the parent's rectangle
// (anchorMin, anchorMax); sizeDelta is how much larger than the anchored area it is; its pivot (a
// fraction of its own size) sits at anchoredPosition from the anchors' reference point. Units are those
// of the canvas. The object's Transform mirrors the layout (localPosition is the pivot relative to the
// parent's pivot), and a script that writes localPosition or the world position moves the rectangle
// the same way: the next read adopts it. UI objects may be scaled (localScale) but not rotated.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    void Awake() override;
    void OnDestroy() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Lower-left corner relative to the lower-left anchor, and upper-right corner relative to the
    // upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Puts both anchors on one edge of the parent and the rectangle `inset` units in from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors, pivot, position and size in one call (authoring helper).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    // The rectangle in its own space: origin at the pivot, canvas units.
    Rect rect() const;
    // The rectangle in the root canvas's units with the origin at the canvas's lower-left corner.
    Rect canvasRect() const;
    // The rectangle on screen in pixels (origin lower left).
    Rect pixelRect() const;
    // The pivot on screen, and moving the rectangle so that its pivot lands on a pixel position.
    Vector2 pixelPosition() const;
    void SetPixelPosition(Vector2 pixels);
    // Takes points of this rectangle's own space to pixels.
    Placement2D localToPixels() const;

    // The root canvas this object is drawn on (nullptr outside any canvas).
    Canvas* canvas() const;
    RectTransform* parentRectTransform() const;

    // Layout step used by the drawing and event passes: places this rectangle inside its parent's own
    // rectangle, first adopting a script's write of transform().localPosition, and keeps
    // transform().localPosition in step. Returns the placement of this object's space in the parent's.
    Placement2D PlaceIn(const Rect& parentRect) const;
    Rect RectIn(Vector2 parentSize) const;

  private:
    friend class Canvas;
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Adopts an outside write of localPosition, then rewrites localPosition from the layout.
    void Sync() const;
    void Sync(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f};
    mutable Vector2 mirroredLocal_{0.0f};  // what Sync last wrote into transform().localPosition
    Canvas* ownCanvas_ = nullptr;          // a Canvas on this same object drives the rectangle
};

// The object's RectTransform, added when it has none.
RectTransform& RequireRectTransform(GameObject& object);

}  // namespace engine::ui
