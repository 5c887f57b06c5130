/*
 * Turns directions into grid axes and axes back into unit steps, beside two plain bounds tests.
 * One file-wide pointer to the current creation's transform is shared state: the closest-axis
 * functions undo its rotation before comparing components, and the signed-axis step applies it
 * afterwards. With no creation set, local and world directions are the same.
 */
#include "model/Geometry.h"

#include <cmath>

#include "engine/Transform.h"

namespace Utilities {
namespace {
// Not owned: whoever registers a transform must replace it or set nullptr before that transform is
// destroyed.
const engine::Transform* gCreation = nullptr;

engine::Vector3 ToCreationLocal(const engine::Vector3& direction) {
    return gCreation ? glm::inverse(gCreation->rotation()) * direction : direction;
}

// Index of the closest axis of a local direction: X only when strictly largest, then Y over Z.
int ClosestAxisIndex(const engine::Vector3& local) {
    const float ax = std::abs(local.x), ay = std::abs(local.y), az = std::abs(local.z);
    // For example, (2, 2, 1) fails this test and gives 1 (Y), while (1, 0, 1) falls through to 2
    // (Z).
    if (ax > ay && ax > az) return 0;
    if (ay > az) return 1;
    return 2;
}
}  // namespace

void SetCurrentCreationTransform(const engine::Transform* creation) {
    gCreation = creation;
}
const engine::Transform* CurrentCreationTransform() {
    return gCreation;
}

engine::Vector3 InverseCreationRotation(const engine::Vector3& point) {
    return ToCreationLocal(point);
}

// The cube runs from -1 to 1 on each axis. With margin 0.1 a component of 1.05 passes, as 0.95 <=
// 1.
bool WithinUnitCube(const engine::Vector3& p, float margin) {
    return std::abs(p.x) - margin <= 1.0f && std::abs(p.y) - margin <= 1.0f && std::abs(p.z) - margin <= 1.0f;
}

bool WithinBlockVolume(const Vector3i& c, int volumeSize) {
    return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < volumeSize && c.y < volumeSize && c.z < volumeSize;
}

engine::Vector3 GetClosestSignedAxisVector(const engine::Vector3& direction) {
    const engine::Vector3 local = ToCreationLocal(direction);
    const int axis = ClosestAxisIndex(local);
    engine::Vector3 out(0.0f);
    // The result stays in the creation's local frame; it is not rotated back to world.
    out[axis] = local[axis] > 0.0f ? 1.0f : -1.0f;
    return out;
}

Axis GetClosestUnsignedAxis(const engine::Vector3& direction) {
    return static_cast<Axis>(ClosestAxisIndex(ToCreationLocal(direction)));
}

SignedAxis GetClosestSignedAxis(const engine::Vector3& direction) {
    const engine::Vector3 local = ToCreationLocal(direction);
    const int axis = ClosestAxisIndex(local);
    // Relies on SignedAxis listing +X, +Y, +Z as 0 to 2 and their negatives as 3 to 5, so -Y is 1
    // + 3 = 4, and 4 % 3 in GetUnsignedAxis gives Y again.
    return static_cast<SignedAxis>(local[axis] < 0.0f ? axis + 3 : axis);
}

Axis GetUnsignedAxis(SignedAxis signedAxis) {
    return static_cast<Axis>(static_cast<int>(signedAxis) % 3);
}

int GetSign(SignedAxis s) {
    return s == SignedAxis::PosX || s == SignedAxis::PosY || s == SignedAxis::PosZ ? 1 : -1;
}

Vector3i GetSignedAxisVector(SignedAxis s) {
    Vector3i v;
    switch (s) {
        case SignedAxis::PosX:
            v.x = 1;
            break;
        case SignedAxis::NegX:
            v.x = -1;
            break;
        case SignedAxis::PosY:
            v.y = 1;
            break;
        case SignedAxis::NegY:
            v.y = -1;
            break;
        default:
            v.z = s == SignedAxis::PosZ ? 1 : -1;
            break;
    }
    // Rounded rather than truncated: a quarter turn leaves components like 0.99999994.
    if (gCreation) v = Vector3i(glm::round(gCreation->rotation() * engine::Vector3(v)));
    return v;
}

}  // namespace Utilities
