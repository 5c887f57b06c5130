#pragma once
// One walk over the scene's canvases, in drawing order: canvases by sorting order, each object before
// its children and children in sibling order. It gives every enabled graphic with where it lands on
// screen, the alpha of the groups above it, the clip of the masks above it and whether the pointer may
// hit it. Drawing goes through the list forwards; the pointer looks for the topmost hit backwards. A
// mask that hides its own graphic still takes the pointer there (a drag on the empty part of a scroll
// view scrolls it): its entry is listed, not drawn.
#include <optional>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct GraphicEntry {
    Graphic* graphic;
    Placement2D toPixels;
    Rect rect;  // the graphic's own rectangle, placed on screen by toPixels
    float alpha;
    std::optional<Rect> clip;  // pixels
    bool blocksRaycasts;
    const Canvas* canvas;  // the root canvas
    bool drawn = true;     // false: a mask's hidden graphic, there for the pointer only
};

std::vector<GraphicEntry> CollectGraphics(const Scene& scene);

// The object of the topmost graphic that the pointer would hit at a pixel, or nullptr.
GameObject* RaycastTopmost(const std::vector<GraphicEntry>& graphics, Vector2 pixel);

}  // namespace engine::ui
