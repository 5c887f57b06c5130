/*
 * Scrolls a content rectangle within a view by drag, wheel or normalized position, and lets it
 * glide or spring back between inputs. Pointer movement and bounds are measured in the view's
 * space, while the content's position and velocity_ are in its parent's units, hence the
 * conversions between the two. CalculateOffset works on the bounds last cached by UpdateBounds, so
 * they must be refreshed after the content moves and before it is called. LateUpdate applies the
 * motion that remains, derives velocity while dragging and reports changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Resistance when pulled past the edge: the further, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
    // Avoids dividing by an empty view. The result approaches viewSize but never exceeds it: 100
    // past the edge of a 200 view gives (1 - 1 / 1.275) * 200, about 43, with the sign of the
    // input.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the usual game "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) by a fraction that stays between 0 and 1 however long the frame is.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True once the step has reached or passed the target from either side; the motion then ends
    // exactly there with no velocity left.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

void ScrollRect::Awake() {
    RequireRectTransform(gameObject());
}

const RectTransform& ScrollRect::viewRect() const {
    // Without a viewport the object's own rectangle is the view, which relies on Awake having
    // added one.
    return viewport ? *viewport : *GetComponent<RectTransform>();
}

Vector2 ScrollRect::ToLocal(Vector2 pixel) const {
    return viewRect().localToPixels().Inverse(pixel);
}

Vector2 ScrollRect::ViewToContentParent(Vector2 d) const {
    const RectTransform* parent = content ? content->parentRectTransform() : nullptr;
    if (!parent || parent == &viewRect()) return d;
    // Only scales matter, because d is a distance and not a point. A view scale of 2 and a parent
    // scale of 1 turn 10 view units into 20 parent units.
    return d * viewRect().localToPixels().scale / parent->localToPixels().scale;
}

Vector2 ScrollRect::ContentParentToView(Vector2 d) const {
    const RectTransform* parent = content ? content->parentRectTransform() : nullptr;
    if (!parent || parent == &viewRect()) return d;
    return d * parent->localToPixels().scale / viewRect().localToPixels().scale;
}

void ScrollRect::UpdateBounds() const {
    viewBounds_ = viewRect().rect();
    if (!content) {
        contentBounds_ = viewBounds_;
        return;
    }
    const Placement2D toView = viewRect().localToPixels();
    const Rect pixels = content->pixelRect();
    Rect bounds{toView.Inverse(pixels.min), toView.Inverse(pixels.max)};
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBounds_.size()[axis] - bounds.size()[axis];
        if (excess > 0.0f) {
            // Keeps the pivot point fixed while the bounds grow to the view's size. Content from
            // 60 to 100 with pivot 1 in a view from 0 to 100 has centre 80 and excess 60, so the
            // new centre is 50 and the bounds become 0 to 100.
            const float center = bounds.center()[axis] - excess * (pivot[axis] - 0.5f);
            bounds.min[axis] = center - viewBounds_.size()[axis] * 0.5f;
            bounds.max[axis] = center + viewBounds_.size()[axis] * 0.5f;
        }
    }
    contentBounds_ = bounds;
}

// Returns the correction that brings the content, once moved by delta, back to the edge it left.
// With a view from 0 to 100 and content from 0 to 300, a delta of 20 on x opens a gap on the left
// and yields -20. An axis that is not scrolled yields 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.min.x)
            offset.x = viewBounds_.min.x - min.x;
        else if (max.x < viewBounds_.max.x)
            offset.x = viewBounds_.max.x - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.max.y)
            offset.y = viewBounds_.max.y - max.y;
        else if (min.y > viewBounds_.min.y)
            offset.y = viewBounds_.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 current = content->anchoredPosition();
    // A locked axis keeps its current position, whatever the caller computed for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedPosition(int axis) const {
    // Sizes must be settled before measuring, so even this getter rebuilds the content's layout.
    if (content) ForceRebuildLayoutImmediate(*content);
    UpdateBounds();
    const float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    // Nothing is hidden here, so the division below would be by zero or nearly so.
    if (contentSize <= viewSize || std::abs(contentSize - viewSize) < 1e-4f)
        return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    // A view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25; 0 is the left or
    // bottom end and 1 the right or top.
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    ForceRebuildLayoutImmediate(*content);
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // Inverts NormalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 below the
    // view's. The value is not clamped, so one outside 0 to 1 moves the content past its end.
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 shift(0.0f);
    shift[axis] = contentMin - contentBounds_.min[axis];
    const Vector2 position = content->anchoredPosition() + ViewToContentParent(shift);
    // Tiny differences are ignored, which also leaves the current velocity running.
    if (std::abs(position[axis] - content->anchoredPosition()[axis]) > 0.01f) {
        content->SetAnchoredPosition(position);
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPosition(v, 0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition(v, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Pressing stops a glide at once, even if no drag follows.
    velocity_ = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Each drag event measures from these two starting values and not from the previous event, so
    // corrections at the edges do not add up.
    pointerStartLocal_ = ToLocal(e.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    const Vector2 pointerDelta = ToLocal(e.position) - pointerStartLocal_;
    Vector2 position = contentStartPosition_ + ViewToContentParent(pointerDelta);
    // The cached bounds describe the content where it is now, so the correction is asked for the
    // step from there to the wanted position.
    const Vector2 offset = CalculateOffset(ContentParentToView(position - content->anchoredPosition()));
    position += ViewToContentParent(offset);
    if (movementType == MovementType::Elastic) {
        Vector2 rubber(0.0f);
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) rubber[axis] = RubberDelta(offset[axis], viewBounds_.size()[axis]);
        // The content was just put back at the edge; this lets it out again by the damped amount.
        // An overshoot of 100 in a 200 view ends up about 43 past the edge.
        position -= ViewToContentParent(rubber);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, so LateUpdate carries the movement on from here.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // The wheel turned up shows what is above: the content moves down.
    Vector2 delta(e.scrollDelta.x, -e.scrollDelta.y);
    if (vertical && !horizontal) {
        // With one scrolling axis, the stronger wheel component drives it, so a sideways wheel can
        // also scroll a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + ViewToContentParent(delta * scrollSensitivity);
    // Elastic content may leave the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position +=
            ViewToContentParent(CalculateOffset(ContentParentToView(position - content->anchoredPosition())));
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    const float dt = Time::deltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
        Vector2 position = content->anchoredPosition();
        const Vector2 offsetInParent = ViewToContentParent(offset);
        for (int axis = 0; axis < 2; ++axis) {
            // Outside the bounds the spring takes precedence over inertia, separately for each
            // axis.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offsetInParent[axis], speed, elasticity, dt);
                velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at a rate of 0.1, a
                // tenth of the speed is left after one second, however many frames it took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += ViewToContentParent(
                CalculateOffset(ContentParentToView(position - content->anchoredPosition())));
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out jerky pointer movement: a frame of 0.02 s moves the velocity 20% of
        // the way to the new one, and frames of 0.1 s or more replace it.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    UpdateBounds();
    const Vector2 position = content->anchoredPosition();
    // The first pass only records the state, without notifying. The position was read before the
    // callback, so content moved by a listener counts as changed in the next frame.
    if (!hasPrevious_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        position != prevPosition_) {
        if (hasPrevious_) onValueChanged.Invoke(normalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = position;
        hasPrevious_ = true;
    }
}

}  // namespace engine::ui
