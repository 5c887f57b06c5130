#include "platform/ar/ARSession.h"

#include <cmath>
#include <limits>

#include "platform/ar/NativeSessions.h"

namespace platform::ar {
namespace {

struct Override {
    SessionFactory factory;
    bool supported = true;
};
Override& TestOverride() {
    static Override value;
    return value;
}

}  // namespace

engine::Ray ScreenPointToRay(const CameraFrame& frame, engine::Vector2 screenPoint) {
    const float ndcX = 2.0f * screenPoint.x / static_cast<float>(frame.width) - 1.0f;
    const float ndcY = 2.0f * screenPoint.y / static_cast<float>(frame.height) - 1.0f;
    const engine::Matrix4x4& p = frame.projection;
    // A perspective projection, possibly off-centre (phone cameras often are): the point one unit in
    // front of the camera that lands on that pixel, in the engine's camera space (+z ahead).
    const engine::Vector3 local((ndcX + p[2][0]) / p[0][0], (ndcY + p[2][1]) / p[1][1], 1.0f);
    return engine::Ray(frame.position, frame.rotation * local);
}

std::optional<Hit> RaycastPlane(const engine::Ray& ray, const Plane& plane) {
    // Only from above: a ray going up, or one starting below the plane, cannot stand anything on it.
    if (ray.direction.y >= -1e-6f || ray.origin.y <= plane.center.y) return std::nullopt;
    const float distance = (plane.center.y - ray.origin.y) / ray.direction.y;
    const engine::Vector3 point = ray.GetPoint(distance);
    const engine::Vector3 local = glm::inverse(plane.rotation) * (point - plane.center);
    if (std::abs(local.x) > plane.extents.x || std::abs(local.z) > plane.extents.y) return std::nullopt;
    return Hit{point, distance, plane.id};
}

std::optional<Hit> Session::Raycast(engine::Vector2 screenPoint) const {
    const engine::Ray ray = ScreenPointToRay(Frame(), screenPoint);
    std::optional<Hit> nearest;
    for (const Plane& plane : Planes())
        if (auto hit = RaycastPlane(ray, plane); hit && (!nearest || hit->distance < nearest->distance))
            nearest = hit;
    return nearest;
}

bool IsSupported() {
    if (TestOverride().factory) return TestOverride().supported;
    return DeviceOffersAR();
}

std::unique_ptr<Session> StartSession() {
    if (TestOverride().factory) return TestOverride().supported ? TestOverride().factory() : nullptr;
    if (!IsSupported()) return nullptr;
    return StartDeviceSession();
}

void SetSessionFactory(SessionFactory factory, bool supported) {
    TestOverride() = Override{std::move(factory), supported};
}

}  // namespace platform::ar
