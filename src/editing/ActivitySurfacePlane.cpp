#include "editing/ActivitySurfacePlane.h"

#include <cmath>

namespace {
// Below this the ray runs along the plane; the meeting point would be meaningless.
constexpr float kParallelEpsilon = 1e-6f;
}  // namespace

Plane::Plane(const engine::Vector3& inNormal, const engine::Vector3& inPoint) {
    SetNormalAndPosition(inNormal, inPoint);
}

void Plane::SetNormalAndPosition(const engine::Vector3& inNormal, const engine::Vector3& inPoint) {
    normal = glm::normalize(inNormal);
    distance = -glm::dot(normal, inPoint);
}

std::optional<float> Plane::Raycast(const engine::Ray& ray) const {
    const float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < kParallelEpsilon) return std::nullopt;
    const float enter = -GetDistanceToPoint(ray.origin) / along;
    if (!(enter > 0.0f)) return std::nullopt;
    return enter;
}
