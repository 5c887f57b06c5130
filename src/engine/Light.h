#pragma once
// A directional light: it shines along its transform's +z, everywhere at once. The renderer uses the
// first enabled light on an active object of the scene it draws.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Light : public Component {
  public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};  // a warm daylight white
    float intensity = 1.0f;
    bool shadows = true;          // casts shadows from renderers that cast them
    float shadowStrength = 0.6f;  // 0: shadows invisible, 1: shadowed surfaces get only ambient light
};

}  // namespace engine
