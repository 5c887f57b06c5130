#pragma once
// Poses from the AR services that work in a right-handed world with the camera looking along its -z
// (ARCore, WebXR), in the engine's left-handed world with +z ahead: every pose is mirrored in z.
#include "engine/Math.h"

namespace platform::ar {

struct Pose {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation = engine::kIdentityRotation;
};

// `x, y, z` a position and `qx, qy, qz, qw` a unit quaternion in the right-handed world.
Pose FromRightHanded(float x, float y, float z, float qx, float qy, float qz, float qw);

}  // namespace platform::ar
