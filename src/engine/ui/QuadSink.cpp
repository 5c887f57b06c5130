#include "engine/ui/QuadSink.h"

#include <cmath>
#include <utility>

namespace engine::ui {

void QuadSink::Add(Rect pixels, Vector2 uvMin, Vector2 uvMax, Color color,
                   std::shared_ptr<const engine::Image> texture, Filter filter) {
    const Color final = color * tint;
    if (final.w <= 0.0f) return;
    if (pixels.width() <= 0.0f || pixels.height() <= 0.0f) return;
    if (clip && !Intersect(pixels, *clip)) return;
    Quad q;
    q.min = pixels.min;
    q.max = pixels.max;
    // A mirrored placement (a rectangle turned half round) puts the quad's first corner at its far side.
    if (toPixels.scale.x < 0.0f) std::swap(uvMin.x, uvMax.x);
    if (toPixels.scale.y < 0.0f) std::swap(uvMin.y, uvMax.y);
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = final;
    q.texture = std::move(texture);
    q.filter = filter;
    if (clip) q.clip = ToScreenRect(*clip);
    list.quads.push_back(std::move(q));
}

}  // namespace engine::ui
