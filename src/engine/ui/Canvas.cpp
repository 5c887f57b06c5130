/*
 * Works out how many pixels a canvas unit covers and writes a root canvas's size and position into
 * its object. Awake must come first: it fetches the RectTransform the other methods read, links it
 * back to this canvas and enters the canvas in a shared list; OnDestroy undoes the link and the
 * entry. The scale from effectiveScaleFactor feeds size and placement, and Refresh stores what
 * those two return. A nested canvas takes its scale from its root but its size and placement from
 * its own rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Every live canvas, in creation order, so that finding them does not walk whole scenes.
std::vector<Canvas*>& All() {
    static std::vector<Canvas*> all;
    return all;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

void Canvas::Awake() {
    rect_ = &RequireRectTransform(gameObject());
    rect_->ownCanvas_ = this;
    All().push_back(this);
}

void Canvas::OnDestroy() {
    // The link is cleared if it still points here, so a canvas that has claimed the rectangle
    // since keeps its own.
    if (rect_ && rect_->ownCanvas_ == this) rect_->ownCanvas_ = nullptr;
    std::erase(All(), this);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : All())
        if (&c->gameObject().scene() == &scene && c->isActiveAndEnabled() && !c->gameObject().destroyed() &&
            c->isRootCanvas())
            roots.push_back(c);
    // Equal sorting orders must keep their list order, which a plain sort does not promise.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk goes on past the first canvas it meets, so the outermost one wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::effectiveScaleFactor() const {
    if (!isRootCanvas()) {
        // A nested canvas shares the scale of the canvas it is drawn on.
        for (const Transform* t = transform().parent(); t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas())
                return c->effectiveScaleFactor();
    }
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const Vector2 screen = ScreenSize();
    // At least 1 on each axis, so that an unset reference cannot cause a division by zero.
    const Vector2 reference = glm::max(referenceResolution, Vector2(1.0f));
    const Vector2 ratio = screen / reference;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space makes a screen twice as wide and half as high come out at scale 1
    // when the match is halfway.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float scale = std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), match));
    // A minimum width of 1200 on a screen 1080 pixels wide caps the scale at 0.9, and 1080 / 0.9
    // spans 1200 units. Zero sets no cap. Expand and Shrink have returned before this point.
    if (minimumSize.x > 0.0f) scale = std::min(scale, screen.x / minimumSize.x);
    if (minimumSize.y > 0.0f) scale = std::min(scale, screen.y / minimumSize.y);
    return scale;
}

Vector2 Canvas::size() const {
    if (!isRootCanvas()) return rect_->rect().size();
    return ScreenSize() / effectiveScaleFactor();
}

Placement2D Canvas::placement() const {
    if (!isRootCanvas()) return rect_->localToPixels();
    const float s = effectiveScaleFactor();
    // On an 800 by 600 screen at scale 2, the unit point (10, 0) lands on pixel (420, 300).
    return {ScreenSize() * 0.5f, Vector2(s)};
}

RectTransform& Canvas::rectTransform() const {
    return *rect_;
}

void Canvas::Refresh() const {
    if (!rect_ || !isRootCanvas()) return;
    const Vector2 canvasSize = size();
    rect_->anchorMin_ = rect_->anchorMax_ = rect_->pivot_ = Vector2(0.5f);
    rect_->sizeDelta_ = canvasSize;
    rect_->anchoredPosition_ = Vector2(0.0f);
    // Keep the transform in pixels so that world positions of UI objects are screen positions.
    Transform& t = transform();
    const Placement2D p = placement();
    const Vector3 center(p.offset, t.position().z);
    if (t.position() != center) t.SetPosition(center);
    const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1.0f);
    // The local scale is multiplied by the parent's, so that is divided out: a factor of 3 under a
    // parent scaled by 2 is stored as 1.5.
    t.localScale = Vector3(p.scale.x) / parentScale;
}

}  // namespace engine::ui
