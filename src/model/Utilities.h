#pragma once
// Geometry helpers shared by the tools, working planes and exporters. Four of them work in the frame of
// the current creation: whoever owns the scene's creation registers its transform here (the shared
// services do), and while none is registered the rotation steps are skipped.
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
// Unit vector of Cross(c - b, a - b): the outward normal of counter-clockwise a, b, c.
engine::Vector3 CalculateNormal(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);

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
