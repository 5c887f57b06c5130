#pragma once
// Geometry helpers shared by the tools, working planes and exporters. Four of them work in the frame of
// the current creation: whoever owns the scene's creation registers its transform here (the shared
// services do), and while none is registered the rotation steps are skipped.
#include <cmath>

#include "engine/Math.h"
#include "model/Axis.h"
#include "model/Vector3i.h"

namespace engine {
class Transform;
}

namespace Utilities {

// The transform of the current creation, or nullptr.
void SetCurrentCreationTransform(const engine::Transform* creation);
const engine::Transform* CurrentCreationTransform();

engine::Vector3 InverseCreationRotation(const engine::Vector3& point);
bool WithinUnitCube(const engine::Vector3& point, float margin);
bool WithinBlockVolume(const Vector3i& coordinates, int volumeSize);
// Unit vector of Cross(c - b, a - b): the outward normal of counter-clockwise a, b, c; the zero vector when
// that cross product is 0.00001 long or shorter (a degenerate triangle). Inline: exporters call it once a
// facet.
//
// It divides by the length rather than multiplying by its reciprocal (as glm::normalize does): an
// axis-aligned unit normal then comes out exactly 1, not 0.99999994, which 7-digit text shows as 0.9999999.
inline engine::Vector3 CalculateNormal(const engine::Vector3& a, const engine::Vector3& b,
                                       const engine::Vector3& c) {
    const engine::Vector3 cross = glm::cross(c - b, a - b);
    // Most facets of block meshes face along an axis. Then the length is that component's magnitude and
    // the quotients are exactly +-1 and the zeros (signs kept), without a square root and divisions; the
    // bounds keep the shortcut to lengths the general path would also divide by.
    const engine::Vector3 magnitude = glm::abs(cross);
    const auto along = [&](int axis) {
        engine::Vector3 unit = cross;
        unit[axis] = std::copysign(1.0f, cross[axis]);
        return unit;
    };
    const auto usable = [](float m) { return m > 1e-5f && m < 1e18f; };
    if (magnitude.y == 0.0f && magnitude.z == 0.0f && usable(magnitude.x)) return along(0);
    if (magnitude.x == 0.0f && magnitude.z == 0.0f && usable(magnitude.y)) return along(1);
    if (magnitude.x == 0.0f && magnitude.y == 0.0f && usable(magnitude.z)) return along(2);
    const float length = glm::length(cross);
    if (!(length > 1e-5f)) return engine::Vector3(0.0f);
    return cross / length;
}

// Nearest grid axis of a world direction, in the creation's local frame. Ties go to the later axis
// (X before Y before Z), so the zero vector gives Z.
engine::Vector3 GetClosestSignedAxisVector(const engine::Vector3& direction);  // 0 counts as negative
Axis GetClosestUnsignedAxis(const engine::Vector3& direction);
SignedAxis GetClosestSignedAxis(const engine::Vector3& direction);  // 0 counts as positive

Axis GetUnsignedAxis(SignedAxis signedAxis);
int GetSign(SignedAxis signedAxis);
// Unit step along the axis, turned into world orientation by the creation's rotation.
Vector3i GetSignedAxisVector(SignedAxis signedAxis);

}  // namespace Utilities
