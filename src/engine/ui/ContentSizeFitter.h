#pragma once
// Sizes its own rectangle to its content: the preferred or minimum size that its layout group or
// graphic asks for (a scroll view's content growing with its grid of cells).
#include "engine/Component.h"

namespace engine::ui {

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Awake() override;
};

}  // namespace engine::ui
