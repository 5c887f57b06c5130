#pragma once
// A pulsing "look here" icon of the main menu: every frame its scale is (max(0, sin 5t) + 4) / 4, a beat
// from 1 to 1.25 and back in the first half of each 2 pi / 5 seconds, then a rest at 1.
#include "engine/Component.h"

class AttentionIcon : public engine::Component {
  public:
    static float ScaleAt(float seconds);
    void Update() override;
};
