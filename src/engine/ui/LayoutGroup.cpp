/*
 * Gathers the children that take part in a layout, stores the sizes worked out for each axis and
 * writes child rectangles. A derived group passes its totals to SetLayoutInputForAxis, gets the
 * start of its content from GetStartOffset and positions children through SetChildAlongAxis. Awake
 * must come first, because it sets the rect_ that the offsets are measured in.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

void LayoutGroup::Awake() {
    rect_ = &RequireRectTransform(gameObject());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        if (!child.activeSelf() || child.destroyed()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement has no say, so its ignoreLayout does not exclude the child.
        if (auto* e = child.GetComponent<LayoutElement>(); e && e->enabled && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rect_->rect().size()[axis];
    const float surplus = available - required;
    // With 200 available, padding 10 on both sides and 100 of content, the surplus is 80, and a
    // fraction of 0.5 starts the content at 10 + 40 = 50. Content that is too large gives a
    // negative surplus, which moves the start back unless the fraction is 0.
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

}  // namespace engine::ui
