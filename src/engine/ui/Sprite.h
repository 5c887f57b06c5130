#pragma once
// A sprite: a texture, optionally one region of it (atlas sheets), with the insets used when it is
// drawn 9-sliced. Sprites are small values that share their texture; two sprites are equal when they
// show the same region of the same texture the same way.
#include <memory>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

// A region of a texture in pixels; (x, y) is its top-left corner, rows counted from the top as in
// engine::Image.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

struct Sprite {
    std::shared_ptr<const engine::Image> texture;
    std::optional<RectInt> rect;  // empty: the whole texture
    Vector4 border{0.0f};         // 9-slice insets in pixels: left, bottom, right, top
    Filter filter = Filter::Linear;
    std::string name;  // for logs and look-ups; not part of what is drawn

    Sprite() = default;
    explicit Sprite(std::shared_ptr<const engine::Image> image, std::string spriteName = {})
        : texture(std::move(image)), name(std::move(spriteName)) {}

    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite& o) const {
        return texture == o.texture && rect == o.rect && border == o.border && filter == o.filter;
    }

    RectInt region() const {
        if (rect) return *rect;
        return texture ? RectInt{0, 0, texture->width, texture->height} : RectInt{};
    }
    Vector2 size() const {
        const RectInt r = region();
        return {static_cast<float>(r.width), static_cast<float>(r.height)};
    }
    // Texture coordinates of a point given as a fraction of the region, (0, 0) its lower left.
    Vector2 UV(Vector2 fraction) const {
        if (!texture || texture->width <= 0 || texture->height <= 0) return fraction;
        const RectInt r = region();
        return {(r.x + fraction.x * r.width) / texture->width,
                (r.y + (1.0f - fraction.y) * r.height) / texture->height};
    }
};

}  // namespace engine::ui
