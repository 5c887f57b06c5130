/*
 * Flattens the canvas trees into one list in drawing order and hit-tests pixels against that list.
 * CollectGraphics refreshes each root canvas, then Visit walks down from it, handing children a
 * copy of the placement, alpha, clip and raycast state built up so far, so siblings cannot affect
 * each other. The entries hold plain pointers, so a list must not outlive the graphics in it.
 */
#include "engine/ui/UiTree.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct Inherited {
    Placement2D placement;
    Rect rect;  // the parent's own rectangle
    float alpha = 1.0f;
    std::optional<Rect> clip;
    bool clippedAway = false;  // inside a mask with nothing left to show
    bool blocksRaycasts = true;
};

void Visit(GameObject& o, const Canvas& canvas, bool isRoot, const Inherited& up,
           std::vector<GraphicEntry>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    Inherited here = up;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (isRoot) {
        here.placement = canvas.placement();
        here.rect = canvas.rectTransform().rect();
    } else if (rt) {
        here.placement = up.placement.Then(rt->PlaceIn(up.rect));
        here.rect = rt->RectIn(up.rect.size());
    } else {
        const Transform& t = o.transform();
        here.placement = up.placement.Then({Vector2(t.localPosition), Vector2(t.localScale)});
        here.rect = Rect{};
    }
    const Mask* mask = nullptr;
    // Groups and the mask are gathered before any graphic is listed, so they count for a graphic
    // on the same object whatever the component order.
    for (auto& c : o.components()) {
        if (!c->enabled) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
            // A group of 0.5 under one of 0.5 gives 0.25, or 0.5 when it ignores its parents.
            here.alpha = g->ignoreParentGroups ? g->alpha : here.alpha * g->alpha;
            here.blocksRaycasts =
                g->ignoreParentGroups ? g->blocksRaycasts : here.blocksRaycasts && g->blocksRaycasts;
        } else if (auto* m = dynamic_cast<const Mask*>(c.get())) {
            mask = m;
        }
    }
    // Tests and lists the clip from above: a mask cuts its children, not its own graphic.
    if (!up.clippedAway)
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled)
                out.push_back({g, here.placement, here.rect, here.alpha, up.clip, here.blocksRaycasts,
                               &canvas, !(mask && !mask->showMaskGraphic)});
    if (mask) {
        const Rect own = here.placement.Apply(here.rect);
        here.clip = up.clip ? Intersect(*up.clip, own) : std::optional<Rect>(own);
        // An empty clip would read as "no mask", so the flag carries "nothing visible" down the
        // subtree.
        if (!here.clip) here.clippedAway = true;
    }
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i).gameObject(), canvas, false, here, out);
}

}  // namespace

std::vector<GraphicEntry> CollectGraphics(const Scene& scene) {
    std::vector<GraphicEntry> out;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder(scene)) {
        c->Refresh();
        Visit(c->gameObject(), *c, true, Inherited{}, out);
    }
    return out;
}

GameObject* RaycastTopmost(const std::vector<GraphicEntry>& graphics, Vector2 pixel) {
    // Later entries are drawn over earlier ones, so the first hit from the back is the topmost.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const Graphic& g = *it->graphic;
        if (!g.raycastTarget || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->Contains(pixel)) continue;
        const Rect onScreen = it->toPixels.Apply(it->rect);
        if (onScreen.Contains(pixel)) return &g.gameObject();
    }
    return nullptr;
}

}  // namespace engine::ui
