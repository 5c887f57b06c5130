#pragma once
// Overrides the sizes a layout group or size fitter reads for this object (a negative value leaves
// that size to the object's content), or takes the object out of its parent's layout.
#include "engine/Component.h"

namespace engine::ui {

class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
};

}  // namespace engine::ui
