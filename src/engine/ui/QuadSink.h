#pragma once
// Where a graphic puts its quads while the draw list is built: the placement of the graphic's own
// space on screen, the tint and alpha inherited from above, and the clip of an enclosing mask.
#include <memory>
#include <optional>

#include "engine/Image.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

struct QuadSink {
    DrawList& list;
    Placement2D toPixels;      // graphic's rectangle space to pixels
    Color tint{1.0f};          // inherited alpha and the graphic's cross-fade colour
    std::optional<Rect> clip;  // pixels; nothing outside is drawn
    bool pixelPerfect = true;  // round image corners to whole pixels
    float canvasScale = 1.0f;  // pixels per unit of the root canvas

    // A quad given in pixels; uvMin belongs to the lower-left corner of the graphic's own space (so to
    // the upper right on screen when toPixels mirrors both axes). Quads wholly outside the clip are left
    // out.
    void Add(Rect pixels, Vector2 uvMin, Vector2 uvMax, Color color,
             std::shared_ptr<const engine::Image> texture = nullptr, Filter filter = Filter::Linear);
};

}  // namespace engine::ui
