#pragma once
// Axis-aligned rectangles of the UI: in canvas units or in screen pixels (y up in both), and the 2D
// placement (offset and scale, no rotation) that takes a rectangle's local space to pixels.
#include <algorithm>
#include <optional>

#include "engine/Math.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

struct Rect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    static Rect FromPositionSize(Vector2 position, Vector2 size) { return {position, position + size}; }
    Vector2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

inline std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    if (r.min.x > r.max.x || r.min.y > r.max.y) return std::nullopt;
    return r;
}

inline ScreenRect ToScreenRect(const Rect& r) {
    return {r.min, r.max};
}
inline Rect FromScreenRect(const ScreenRect& r) {
    return {r.min, r.max};
}

// p' = offset + scale * p. UI objects may be scaled and moved but not turned.
struct Placement2D {
    Vector2 offset{0.0f};
    Vector2 scale{1.0f};

    Vector2 Apply(Vector2 p) const { return offset + scale * p; }
    Vector2 Inverse(Vector2 p) const { return (p - offset) / scale; }
    Rect Apply(const Rect& r) const {
        const Vector2 a = Apply(r.min), b = Apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    // This placement followed by `inner` (a child's local placement inside this one).
    Placement2D Then(const Placement2D& inner) const { return {Apply(inner.offset), scale * inner.scale}; }
};

}  // namespace engine::ui
