#pragma once
// Turns its object about the screen's axis, steadily: the cog of a busy box, so that a wait looks alive.
#include "engine/Component.h"

class Spinner : public engine::Component {
  public:
    float degreesPerSecond = -180.0f;  // clockwise
    void Update() override;
};
