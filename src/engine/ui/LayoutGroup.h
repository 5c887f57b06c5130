#pragma once
// Base of the components that place their active children (those with a RectTransform and not
// ignoring layout): padding, where the children sit when they do not fill the rectangle, and the
// sizes the group asks for along each axis (0 across, 1 down).
#include <vector>

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Awake() override;

    // Works out the sizes along `axis` (horizontal before vertical: the vertical sizes may depend on
    // the width); then SetLayout places the children along it.
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;
    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

    std::vector<RectTransform*> rectChildren() const;
    RectTransform& rectTransform() const { return *rect_; }

  protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Offset from the top or left edge that aligns content of that size in the rectangle.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` units from the left or top edge, with a size or keeping its own.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

  private:
    RectTransform* rect_ = nullptr;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace engine::ui
