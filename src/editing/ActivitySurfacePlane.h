#pragma once
// A plane n · p + d = 0 with unit normal n, in the creation's space (the build cube spans -1..1). The
// point of the plane nearest the creation's centre is -d · n.
#include <optional>

#include "engine/Math.h"

struct Plane {
    engine::Vector3 normal{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;

    Plane() = default;
    // The plane with normal `inNormal` (normalised here) through `inPoint`.
    Plane(const engine::Vector3& inNormal, const engine::Vector3& inPoint);

    void SetNormalAndPosition(const engine::Vector3& inNormal, const engine::Vector3& inPoint);
    engine::Vector3 ClosestPointToOrigin() const { return -distance * normal; }
    float GetDistanceToPoint(const engine::Vector3& point) const {
        return glm::dot(normal, point) + distance;
    }

    // Distance along the ray to where it meets the plane. A ray parallel to the plane, or one that meets
    // it at or behind its origin, misses.
    std::optional<float> Raycast(const engine::Ray& ray) const;
};
