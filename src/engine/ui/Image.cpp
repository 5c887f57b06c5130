/*
 * Turns a sprite and a rectangle into textured quads for the sink. Populate takes the rectangle in
 * canvas units, trims or fits it according to the image type, and converts it to pixels just
 * before adding a quad, rounding the edges when the sink asks for it. A sliced image with borders
 * goes through PopulateSliced instead, which cuts both rectangle and sprite into a three by three
 * grid. The preferred size reported here feeds the layout code.
 */
#include "engine/ui/Image.h"

#include <array>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
Rect Snap(Rect r, bool on) {
    if (!on) return r;
    return {glm::round(r.min), glm::round(r.max)};
}

// The largest rectangle with the sprite's aspect inside `r`, placed by the pivot as the rectangle is.
Rect FitAspect(const Rect& r, Vector2 spriteSize, Vector2 pivot) {
    // Sizes of zero or less keep the whole rectangle, which also avoids dividing by zero below.
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return r;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = r.width() / r.height();
    Rect out = r;
    // A relatively wider sprite keeps the full width and loses height; otherwise width is lost. A
    // square sprite in a 200 by 100 rectangle becomes 100 wide, and a pivot of 0.5 puts it 50 from
    // the left.
    if (spriteRatio > rectRatio) {
        const float h = r.width() / spriteRatio;
        out.min.y = r.min.y + (r.height() - h) * pivot.y;
        out.max.y = out.min.y + h;
    } else {
        const float w = r.height() * spriteRatio;
        out.min.x = r.min.x + (r.width() - w) * pivot.x;
        out.max.x = out.min.x + w;
    }
    return out;
}
}  // namespace

void Image::SetNativeSize() {
    const Sprite& s = activeSprite();
    if (!s) return;
    RectTransform& rt = rectTransform();
    // The anchors are brought together first, so that the size delta is the whole size and not an
    // addition to a stretched span.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(s.size() / pixelsPerUnitMultiplier);
}

std::optional<Vector2> Image::preferredSize() const {
    const Sprite& s = activeSprite();
    if (!s) return std::nullopt;
    // A sliced image asks only for room for its borders, since the middle can shrink to nothing:
    // borders of 12 and 8 with a multiplier of 2 give 10.
    if (type == Type::Sliced)
        return Vector2(s.border.x + s.border.z, s.border.y + s.border.w) / pixelsPerUnitMultiplier;
    return s.size() / pixelsPerUnitMultiplier;
}

void Image::Populate(QuadSink& sink) const {
    const Sprite& s = activeSprite();
    Rect local = rectTransform().rect();
    if (!s) {
        sink.Add(Snap(sink.toPixels.Apply(local), sink.pixelPerfect), {0, 0}, {1, 1}, color);
        return;
    }
    switch (type) {
        case Type::Sliced:
            // Without borders there is nothing to keep unstretched, so the sprite is drawn whole
            // by the common path at the end.
            if (s.border != Vector4(0.0f)) {
                PopulateSliced(sink, local);
                return;
            }
            break;
        case Type::Filled: {
            const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            Vector2 fracMin(0.0f), fracMax(1.0f);
            // Rectangle and sprite are cut by the same fraction, so the picture is revealed and
            // not squeezed. At 0.25 of a width of 200, origin 0 keeps the first 50 units with
            // fractions 0 to 0.25, any other origin the last 50 with 0.75 to 1.
            if (fillOrigin == 0) {
                local.max[axis] = local.min[axis] + local.size()[axis] * amount;
                fracMax[axis] = amount;
            } else {
                local.min[axis] = local.max[axis] - local.size()[axis] * amount;
                fracMin[axis] = 1.0f - amount;
            }
            sink.Add(Snap(sink.toPixels.Apply(local), sink.pixelPerfect), s.UV(fracMin), s.UV(fracMax), color,
                     s.texture, s.filter);
            return;
        }
        case Type::Simple:
            if (preserveAspect) local = FitAspect(local, s.size(), rectTransform().pivot());
            break;
    }
    sink.Add(Snap(sink.toPixels.Apply(local), sink.pixelPerfect), s.UV({0, 0}), s.UV({1, 1}), color,
             s.texture, s.filter);
}

void Image::PopulateSliced(QuadSink& sink, const Rect& local) const {
    const Sprite& s = activeSprite();
    const Vector2 spriteSize = s.size();
    // Borders in canvas units, shrunk together when the rectangle is smaller than both of them.
    Vector4 border = s.border / pixelsPerUnitMultiplier;
    for (int axis = 0; axis < 2; ++axis) {
        const float combined = border[axis] + border[axis + 2];
        const float size = local.size()[axis];
        if (combined > 0.0f && size < combined) {
            // Borders of 30 and 10 in a width of 20 are scaled by 20 / 40 to 15 and 5, so the
            // inner edges meet and don't cross.
            border[axis] *= size / combined;
            border[axis + 2] *= size / combined;
        }
    }
    // Edges on screen and the matching fractions of the sprite, per axis.
    std::array<float, 4> xs{local.min.x, local.min.x + border.x, local.max.x - border.z, local.max.x};
    std::array<float, 4> ys{local.min.y, local.min.y + border.y, local.max.y - border.w, local.max.y};
    // The fractions use the sprite's own borders, not the shrunk ones, so a small rectangle
    // squeezes the corners and does not crop them.
    const std::array<float, 4> us{0.0f, s.border.x / spriteSize.x, 1.0f - s.border.z / spriteSize.x, 1.0f};
    const std::array<float, 4> vs{0.0f, s.border.y / spriteSize.y, 1.0f - s.border.w / spriteSize.y, 1.0f};
    // Edges are converted once and shared by neighbouring quads, so rounding can't open gaps
    // between them. Pairing xs[i] with ys[i] in one point works only while the transform keeps the
    // two axes independent.
    for (int i = 0; i < 4; ++i) {
        Vector2 p = sink.toPixels.Apply(Vector2(xs[i], ys[i]));
        if (sink.pixelPerfect) p = glm::round(p);
        xs[i] = p.x;
        ys[i] = p.y;
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            const Rect pixels{{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}};
            sink.Add(pixels, s.UV({us[x], vs[y]}), s.UV({us[x + 1], vs[y + 1]}), color, s.texture, s.filter);
        }
}

}  // namespace engine::ui
