/*
 * Composes and decomposes rotations, grows axis-aligned boxes and tests rays against them. Callers
 * give and get degrees, while glm works in radians. The box test relies on the unit direction the
 * Ray constructor makes, so that its results are true distances.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quaternion qx = glm::angleAxis(glm::radians(xDegrees), Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(glm::radians(yDegrees), Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(glm::radians(zDegrees), Vector3(0, 0, 1));
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Decompose R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // The third column of Ry * Rx * Rz is (sin y cos x, -sin x, cos y cos x), which gives x first
    // and then y.
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 heading and roll turn about the same axis, so roll becomes 0 and
        // heading takes both: Euler(90, 30, 10) comes back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // With `up` parallel to `forward` the cross product vanishes, so z stands in for it, and x is
    // the right side when `forward` lies along z too.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

Ray::Ray(const Vector3& o, const Vector3& d) : origin(o), direction(glm::normalize(d)) {}

void Bounds::Encapsulate(const Vector3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& b) {
    if (b.IsEmpty()) return;
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
}

float Bounds::IntersectRay(const Ray& ray, float maxDistance) const {
    if (IsEmpty()) return -1.0f;
    float tNear = 0.0f, tFar = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        if (std::abs(d) < 1e-12f) {
            if (o < min[axis] || o > max[axis]) return -1.0f;
            continue;
        }
        // Distances to the axis's two planes. A ray from 0 along +z meets a box at z 2..3 with t
        // 2..3 and returns 2; with maxDistance 1 it misses.
        float t0 = (min[axis] - o) / d, t1 = (max[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return -1.0f;
    }
    return tNear;
}

}  // namespace engine
