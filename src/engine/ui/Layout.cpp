/*
 * Answers how large an object wants to be, and applies those sizes down the hierarchy. Size
 * queries climb from the leaves: a group asked for its size calculates its input, which can query
 * its children through the same functions. Placement runs the other way, each object being fitted
 * and its group's children placed before those children are visited.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace {

enum class Size { Min, Preferred, Flexible };

// Finds the first enabled component of the type or of one derived from it, so asking for
// LayoutGroup also finds rows, columns and grids.
template <class T>
T* Enabled(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled) return t;
    return nullptr;
}

float Override(const LayoutElement& e, Size kind, int axis) {
    switch (kind) {
        case Size::Min:
            return axis == 0 ? e.minWidth : e.minHeight;
        case Size::Preferred:
            return axis == 0 ? e.preferredWidth : e.preferredHeight;
        case Size::Flexible:
            return axis == 0 ? e.flexibleWidth : e.flexibleHeight;
    }
    return -1.0f;
}

float ContentSize(const RectTransform& rect, Size kind, int axis) {
    const GameObject& o = rect.gameObject();
    float value = 0.0f;
    if (auto* group = Enabled<LayoutGroup>(o)) {
        // A height query can come before any width pass, so the width input is calculated first.
        if (axis == 1) group->CalculateLayoutInput(0);
        group->CalculateLayoutInput(axis);
        const float v = kind == Size::Min         ? group->minSize(axis)
                        : kind == Size::Preferred ? group->preferredSize(axis)
                                                  : group->flexibleSize(axis);
        // Starting from zero means a negative group size, such as the grid's flexible -1, counts
        // as zero.
        value = std::max(value, v);
    }
    // Graphics take part only in the preferred size, and the largest wish wins: a group wanting 80
    // beside an image wanting 120 gives 120.
    if (kind == Size::Preferred)
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled)
                if (auto preferred = g->preferredSize()) value = std::max(value, (*preferred)[axis]);
    return value;
}

float LayoutSize(const RectTransform& rect, Size kind, int axis) {
    if (auto* e = Enabled<LayoutElement>(rect.gameObject())) {
        const float v = Override(*e, kind, axis);
        // Negative means not set, while zero is a real override. An override replaces the
        // content's size even when it is smaller.
        if (v >= 0.0f) return v;
    }
    return ContentSize(rect, kind, axis);
}

void Fit(GameObject& o) {
    auto* fitter = Enabled<ContentSizeFitter>(o);
    auto* rect = o.GetComponent<RectTransform>();
    if (!fitter || !rect) return;
    const ContentSizeFitter::FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
    // Width is fitted before height, because a height can depend on it, as in a flexible grid.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == ContentSizeFitter::FitMode::Unconstrained) continue;
        const float size = modes[axis] == ContentSizeFitter::FitMode::MinSize ? GetMinSize(*rect, axis)
                                                                              : GetPreferredSize(*rect, axis);
        rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    }
}

void LayoutBranch(GameObject& o) {
    // Skips the whole branch below an inactive or destroyed object.
    if (!o.activeSelf() || o.destroyed()) return;
    Fit(o);
    if (auto* group = Enabled<LayoutGroup>(o)) {
        // Children that size themselves do so before the group places them by their size.
        for (RectTransform* child : group->rectChildren()) Fit(child->gameObject());
        // The width is calculated and placed before the height is calculated, so the height input
        // can read the children's new widths.
        for (int axis = 0; axis < 2; ++axis) {
            group->CalculateLayoutInput(axis);
            group->SetLayout(axis);
        }
    }
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) LayoutBranch(t.GetChild(i).gameObject());
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return LayoutSize(rect, Size::Min, axis);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    // The preferred size never falls below the minimum: a minimum of 50 with a preferred size of
    // 20 gives 50.
    return std::max(GetMinSize(rect, axis), LayoutSize(rect, Size::Preferred, axis));
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return std::max(0.0f, LayoutSize(rect, Size::Flexible, axis));
}

void RunLayout(const Scene& scene) {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(scene)) {
        // The canvas is refreshed before its branch is laid out, as everything below is sized from
        // its rectangle down.
        canvas->Refresh();
        LayoutBranch(canvas->gameObject());
    }
}

void ForceRebuildLayoutImmediate(RectTransform& root) {
    // Covers only this object and those below it; a group above it is not laid out again.
    LayoutBranch(root.gameObject());
}

}  // namespace engine::ui
