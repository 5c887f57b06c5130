/*
 * Computes UI rectangles on demand from anchors, pivot and sizeDelta, and keeps localPosition and
 * anchoredPosition_ in agreement. Sync is the meeting point: it turns an outside write of
 * localPosition into an anchored position, then writes the layout's result back. Setters therefore
 * sync before changing a field, and again after it where the placement depends on that field.
 * Sizes and pixel placements are found by recursing up the parents until a root canvas or the top
 * of the hierarchy ends the walk.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

RectTransform& RequireRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // Nothing to do: mirroredLocal_ starts at the origin, so a localPosition set before this component
    // was added is adopted as the rectangle's position, and a layout written before Awake (a scene file
    // or a template, whose components wake at the end) stays as written.
}

void RectTransform::OnDestroy() {
    EventSystem::ObjectDestroyed(gameObject());
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first Canvas, so with nested canvases the outermost one is
    // returned.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The pivot picks a point between the two anchors on each axis. For a parent spanning -100 to
    // 100 with anchors 0 and 1, a pivot of 0.25 gives -100 + 200 * 0.25 = -50.
    return parentRect.min + parentRect.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::Sync() const {
    if (ownCanvas_ && ownCanvas_->isRootCanvas()) {
        ownCanvas_->Refresh();
        return;
    }
    Sync(ParentRect());
}

void RectTransform::Sync(const Rect& parentRect) const {
    Vector3& local = transform().localPosition;
    const Vector2 reference = AnchorReference(parentRect);
    // Exact comparison works because the same value went into both places last time. With the
    // reference at 10 and 30 last written, a script's 50 is adopted as an anchored position of 40.
    if (Vector2(local) != mirroredLocal_) anchoredPosition_ = Vector2(local) - reference;
    const Vector2 placed = reference + anchoredPosition_;
    // Only x and y belong to the layout; z keeps whatever value it had.
    local.x = placed.x;
    local.y = placed.y;
    mirroredLocal_ = placed;
}

Placement2D RectTransform::PlaceIn(const Rect& parentRect) const {
    Sync(parentRect);
    const Vector3& local = transform().localPosition;
    const Vector3& scale = transform().localScale;
    // Rectangles stay axis-aligned on screen: of a rotation only half turns count, as mirrors about the
    // pivot (an arrow turned round about z is mirrored in both axes).
    const Quaternion& rotation = transform().localRotation;
    const Vector2 turn((rotation * Vector3(1, 0, 0)).x < 0.0f ? -1.0f : 1.0f,
                       (rotation * Vector3(0, 1, 0)).y < 0.0f ? -1.0f : 1.0f);
    return {Vector2(local), Vector2(scale) * turn};
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    // Stretched anchors make the size follow the parent: 0 to 1 in a parent 400 wide with a
    // sizeDelta of -100 gives 300. Equal anchors cancel the parent's share and leave sizeDelta
    // alone.
    const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, (Vector2(1.0f) - pivot_) * size};
}

Rect RectTransform::rect() const {
    if (ownCanvas_ && ownCanvas_->isRootCanvas()) {
        ownCanvas_->Refresh();
        return RectIn(Vector2(0.0f));
    }
    return RectIn(ParentRect().size());
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // A pending write of localPosition is consumed here; otherwise the second Sync would adopt it
    // and overwrite v.
    Sync();
    anchoredPosition_ = v;
    Sync();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // A pending script move has to be converted with the old anchors. Afterwards anchoredPosition_
    // stays the same and localPosition shifts with the new reference point.
    Sync();
    anchorMin_ = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    // No second Sync is needed, as the size enters neither the reference point nor the pivot's
    // position.
    sizeDelta_ = v;
}

void RectTransform::Set(Vector2 aMin, Vector2 aMax, Vector2 p, Vector2 position, Vector2 size) {
    Sync();
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    pivot_ = p;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    Sync();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner while the upper-right one stays. With sizeDelta 100, pivot 0.5
    // and position 0, offsetMin is -50; asking for -30 gives an offset of 20, sizeDelta 80 and
    // position 10, so offsetMax is still 50.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + offset * (Vector2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = ParentRect().size();
    Vector2 delta = sizeDelta_;
    // Subtracts the part the anchors already supply: 300 wanted in a parent of 400 with anchors 0
    // and 1 stores -100.
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    Sync();
    anchorMin_[axis] = anchorMax_[axis] = fromEnd ? 1.0f : 0.0f;
    sizeDelta_[axis] = size;
    // The position refers to the pivot, not the edge. From the top with inset 10, size 40 and
    // pivot 0.5 it is -10 - 20 = -30, which puts the upper side 10 below the parent's.
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    Sync();
}

Placement2D RectTransform::localToPixels() const {
    if (ownCanvas_ && ownCanvas_->isRootCanvas()) {
        ownCanvas_->Refresh();
        return ownCanvas_->placement();
    }
    const Transform* parent = transform().parent();
    if (!parent) {
        // A rectangle outside any canvas: its units are pixels.
        return {Vector2(transform().localPosition), Vector2(transform().localScale)};
    }
    if (const RectTransform* parentRect = parentRectTransform())
        return parentRect->localToPixels().Then(PlaceIn(parentRect->rect()));
    // A parent without a rectangle counts as an empty one at its world position, so anchors and
    // stretching add nothing.
    const Placement2D parentPlacement{Vector2(parent->position()), Vector2(parent->lossyScale())};
    return parentPlacement.Then(PlaceIn(Rect{}));
}

Rect RectTransform::pixelRect() const {
    return localToPixels().Apply(rect());
}

Rect RectTransform::canvasRect() const {
    const Rect pixels = pixelRect();
    const Canvas* root = canvas();
    if (!root) return pixels;
    const Placement2D toPixels = root->placement();
    const Vector2 half = root->size() * 0.5f;
    return {toPixels.Inverse(pixels.min) + half, toPixels.Inverse(pixels.max) + half};
}

Vector2 RectTransform::pixelPosition() const {
    return localToPixels().Apply(Vector2(0.0f));
}

void RectTransform::SetPixelPosition(Vector2 pixels) {
    const Vector2 current = pixelPosition();
    const Transform* parent = transform().parent();
    Vector2 parentScale(1.0f);
    if (parent) {
        if (const RectTransform* parentRect = parentRectTransform())
            parentScale = parentRect->localToPixels().scale;
        else
            parentScale = Vector2(parent->lossyScale());
    }
    // The pixel distance becomes parent units: 10 pixels under a parent scale of 2 move the
    // rectangle by 5.
    SetAnchoredPosition(anchoredPosition() + (pixels - current) / parentScale);
}

}  // namespace engine::ui
