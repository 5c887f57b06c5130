// Reading a WebXR frame: the poses mirrored in z like every right-handed service's.
#include "platform/ar/WebXRFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/ar/RightHandedPose.h"

namespace platform::ar {
namespace {

Pose PoseOf(const std::array<float, 3>& p, const std::array<float, 4>& q) {
    return FromRightHanded(p[0], p[1], p[2], q[0], q[1], q[2], q[3]);
}

}  // namespace

WebXRFrame WebXRFrameFromFloats(const float* values) {
    WebXRFrame frame;
    const float* at = values;
    // Each array's own size moves the cursor on, so the order of these calls is the layout;
    // `values` must hold all kWebXRFrameFloats floats.
    const auto take = [&at](auto& into) {
        std::copy(at, at + into.size(), into.begin());
        at += into.size();
    };
    take(frame.viewerPosition);
    take(frame.viewerOrientation);
    take(frame.projection);
    // The flag is float 23, after 3 + 4 + 16 others.
    frame.hit = *at++ != 0.0f;
    take(frame.hitPosition);
    take(frame.hitOrientation);
    return frame;
}

CameraFrame CameraFrameFromWebXR(const WebXRFrame& frame, int width, int height) {
    CameraFrame camera;
    const Pose viewer = PoseOf(frame.viewerPosition, frame.viewerOrientation);
    camera.position = viewer.position;
    camera.rotation = viewer.rotation;
    // Not mirrored like the pose: CameraFrame keeps an OpenGL projection, column-major with the
    // camera along -z.
    std::copy(frame.projection.begin(), frame.projection.end(), &camera.projection[0][0]);
    // At least 1, because ScreenPointToRay divides by both sizes.
    camera.width = std::max(width, 1);
    camera.height = std::max(height, 1);
    return camera;
}

std::optional<Plane> PlaneFromWebXRHit(const WebXRFrame& frame) {
    if (!frame.hit) return std::nullopt;
    const Pose hit = PoseOf(frame.hitPosition, frame.hitOrientation);
    const engine::Vector3 normal = hit.rotation * engine::Vector3(0.0f, 1.0f, 0.0f);
    // cos 20° is about 0.94: a level floor's normal has y = 1 and passes, a wall's 0 and a
    // ceiling's -1 do not.
    if (normal.y < std::cos(kMostTiltDegrees * 3.14159265f / 180.0f)) return std::nullopt;
    // The identity rotation drops the remaining tilt, so the plane is level at the hit's height.
    return Plane{1, hit.position, engine::kIdentityRotation, {kHitPlaneHalfSize, kHitPlaneHalfSize}};
}

}  // namespace platform::ar
