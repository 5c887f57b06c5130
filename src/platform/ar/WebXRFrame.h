#pragma once
// One frame of a browser's WebXR `immersive-ar` session as the page's bridge hands it over
// (web/webxr.js), in the AR interface's terms: the viewer's pose and projection, and the surface that the
// middle of the view meets (WebXR's hit test from the viewer) as a detected plane. It is compiled in
// every build so that it is tested with made-up frames: no device here can run a WebXR session.
#include <array>
#include <optional>

#include "platform/ar/ARSession.h"

namespace platform::ar {

// WebXR's numbers, in its reference space "local" (right-handed, metres, y up, the viewer along -z).
struct WebXRFrame {
    std::array<float, 3> viewerPosition{};
    std::array<float, 4> viewerOrientation{0.0f, 0.0f, 0.0f, 1.0f};  // x, y, z, w
    std::array<float, 16> projection{};                              // the view's, column-major
    bool hit = false;
    std::array<float, 3> hitPosition{};
    std::array<float, 4> hitOrientation{0.0f, 0.0f, 0.0f, 1.0f};  // its y axis is the surface's normal
};

// The floats web/webxr.js writes, in WebXRFrame's order (the hit flag as 0 or 1).
constexpr int kWebXRFrameFloats = 3 + 4 + 16 + 1 + 3 + 4;
WebXRFrame WebXRFrameFromFloats(const float* values);

// The camera of the frame, for a view of `width` x `height` pixels. There is no image: the browser shows
// the camera behind what the app draws.
CameraFrame CameraFrameFromWebXR(const WebXRFrame& frame, int width, int height);

// WebXR tells where the ray meets a surface, not how large the surface is: the plane is a square of
// kHitPlaneHalfSize metres each way around the hit, which is where the AR view asks. Nothing for a
// surface that does not face up (a wall, a ceiling) or no hit.
constexpr float kHitPlaneHalfSize = 1.0f;
constexpr float kMostTiltDegrees = 20.0f;
std::optional<Plane> PlaneFromWebXRHit(const WebXRFrame& frame);

}  // namespace platform::ar
