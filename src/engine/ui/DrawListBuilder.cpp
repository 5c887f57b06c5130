/*
 * Rebuilds the draw list from scratch: layout runs first so that rectangles are current, then each
 * drawn graphic, in collected order, adds its quads through a sink holding its placement, tint,
 * clip and scale.
 */
#include "engine/ui/DrawListBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

void BuildDrawList(const Scene& scene, DrawList& out) {
    out.Clear();
    RunLayout(scene);
    for (const GraphicEntry& e : CollectGraphics(scene)) {
        if (!e.drawn) continue;
        QuadSink sink{out,
                      e.toPixels,
                      e.graphic->tintColor() * Color(1.0f, 1.0f, 1.0f, e.alpha),
                      e.clip,
                      e.canvas->pixelPerfect,
                      e.canvas->effectiveScaleFactor()};
        e.graphic->Populate(sink);
    }
}

}  // namespace engine::ui
