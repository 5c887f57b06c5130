/*
 * Sizes and places children in a single line, one axis at a time. Along the line the children's
 * sizes and the spacing add up; across it the largest child decides. CalculateLayoutInput turns
 * the children's sizes into the group's own totals, and SetLayout recalculates those totals before
 * using them to share out the real size. Both read each child through GetChildSizes, so measuring
 * and placing agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/Layout.h"

namespace engine::ui {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s;
    if (!control) {
        // A child whose size the group does not control counts with its present size as both
        // minimum and preferred, so it can't be squeezed.
        s.min = s.preferred = child.sizeDelta()[axis];
        s.flexible = 0.0f;
    } else {
        s.min = GetMinSize(child, axis);
        s.preferred = GetPreferredSize(child, axis);
        s.flexible = GetFlexibleSize(child, axis);
    }
    // Forced expansion also applies to children that are not controlled: their slot grows, while
    // they keep their size inside it.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // True for the height of a row and the width of a column, that is, when the axis runs across
    // the line.
    const bool alongOtherAxis = vertical_ != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    const auto children = rectChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        if (alongOtherAxis) {
            totalMin = std::max(s.min + pad, totalMin);
            totalPreferred = std::max(s.preferred + pad, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop added a gap after every child, so the last one comes off: padding 10, spacing 5
        // and three children of 20 give 10 + 75 - 5 = 80.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    CalculateLayoutInput(axis);
    const float size = rectTransform().rect().size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = vertical_ != (axis == 1);
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const auto children = rectChildren();
    if (alongOtherAxis) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            const ChildSizes s = GetChildSizes(*child, axis);
            // With size 100 and padding 20, inner is 80: a child preferring 50 gets 50, or the
            // full 80 if it is flexible.
            const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - preferredSize(axis);
    if (surplus > 0.0f) {
        // With nothing flexible, the line keeps its preferred size and is aligned as a block.
        // Otherwise the surplus is shared by weight: 100 spare units over weights 1 and 3 give a
        // multiplier of 25, so 25 and 75.
        if (flexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, preferredSize(axis) - pad);
        else
            flexibleMultiplier = surplus / flexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Places the size between the two totals: 150 between 100 and 200 gives 0.5, so each child
    // lands halfway between its minimum and preferred size. Equal totals skip the division, and
    // the factor 0 then loses nothing.
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp = std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        const float childSize = glm::mix(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child sits in its slot by the group's alignment: a child of 60 in a slot of 100
            // with alignment 0.5 starts 20 in.
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine::ui
