// Mirroring in z turns a right-handed rotation into the left-handed one that moves the mirrored axes alike.
#include "platform/ar/RightHandedPose.h"

namespace platform::ar {

Pose FromRightHanded(float x, float y, float z, float qx, float qy, float qz, float qw) {
    return {{x, y, -z}, engine::Quaternion(qw, -qx, -qy, qz)};
}

}  // namespace platform::ar
