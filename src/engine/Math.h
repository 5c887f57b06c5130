#pragma once
// Shared maths types of the engine. The world is left-handed with y up: a camera looks along its +z,
// +x is to its right. glm supplies the vectors and quaternions; rotations are the usual right-hand-rule
// rotations, so a quarter turn about y takes +z to +x.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
using Color = glm::vec4;  // RGBA, 0..1

inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied z first, then x, then y (the usual order for a y-up
// world: roll, pitch, then heading).
Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees (0..360) of a rotation, the inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation that looks along `forward` with `up` as near to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // normalised by the constructor
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d);
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box given by its corners.
struct Bounds {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Encapsulate(const Vector3& p);
    void Encapsulate(const Bounds& b);
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    // Entry distance of a ray into the box (0 when it starts inside), or a negative value on a miss.
    float IntersectRay(const Ray& ray, float maxDistance) const;
};

}  // namespace engine
