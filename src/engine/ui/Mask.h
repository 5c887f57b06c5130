#pragma once
// Clips everything below this object to its rectangle, in drawing and for the pointer: a scroll view's
// viewport. The object's own graphic is drawn unless showMaskGraphic is off.
#include "engine/Component.h"

namespace engine::ui {

class Mask : public Component {
  public:
    bool showMaskGraphic = true;
    void Awake() override;
};

}  // namespace engine::ui
