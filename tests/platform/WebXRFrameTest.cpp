// A WebXR frame in the AR interface's terms, with made-up frames (no device here runs WebXR): the viewer's
// pose mirrored into the engine's world, the view's projection kept, and the hit test's surface as a
// plane that the AR view's ray through the middle of the screen meets where WebXR said.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/ar/WebXRFrame.h"

namespace platform::ar {
namespace {

using engine::Vector3;

constexpr int kWidth = 780, kHeight = 1688;

Vector3 Mirrored(const Vector3& v) {
    return {v.x, v.y, -v.z};
}

// A rotation of WebXR's right-handed world, as glm makes it (glm is right-handed).
glm::quat XRRotation(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

WebXRFrame ViewerAt(const Vector3& position, const glm::quat& rotation) {
    WebXRFrame frame;
    frame.viewerPosition = {position.x, position.y, position.z};
    frame.viewerOrientation = {rotation.x, rotation.y, rotation.z, rotation.w};
    const glm::mat4 projection =
        glm::perspective(glm::radians(70.0f), float(kWidth) / float(kHeight), 0.1f, 1000.0f);
    std::copy(glm::value_ptr(projection), glm::value_ptr(projection) + 16, frame.projection.begin());
    return frame;
}

void SetHit(WebXRFrame& frame, const Vector3& point, const glm::quat& rotation) {
    frame.hit = true;
    frame.hitPosition = {point.x, point.y, point.z};
    frame.hitOrientation = {rotation.x, rotation.y, rotation.z, rotation.w};
}

TEST(WebXRFrameTest, TheViewerLooksWhereWebXRSaysInTheMirroredWorld) {
    struct Case {
        const char* what;
        Vector3 position;
        glm::quat rotation;
    } cases[] = {
        {"at the start", {0, 0, 0}, XRRotation(0, {0, 1, 0})},
        {"turned left", {0.2f, 1.3f, -0.4f}, XRRotation(90, {0, 1, 0})},
        {"looking down", {0, 1.4f, 0}, XRRotation(-40, {1, 0, 0})},
        {"every way at once", {-1, 1.1f, 2}, XRRotation(-30, {1, 0, 0}) * XRRotation(125, {0, 1, 0.2f})},
    };
    for (const Case& c : cases) {
        const CameraFrame camera = CameraFrameFromWebXR(ViewerAt(c.position, c.rotation), kWidth, kHeight);
        // WebXR's viewer looks along its -z with y up; the engine's camera along +z.
        const Vector3 ahead = Mirrored(c.rotation * Vector3(0, 0, -1)),
                      up = Mirrored(c.rotation * Vector3(0, 1, 0));
        EXPECT_LT(glm::length(camera.position - Mirrored(c.position)), 1e-6f) << c.what;
        EXPECT_LT(glm::length(camera.rotation * Vector3(0, 0, 1) - ahead), 1e-5f) << c.what;
        EXPECT_LT(glm::length(camera.rotation * Vector3(0, 1, 0) - up), 1e-5f) << c.what;
        EXPECT_LT(glm::length(ScreenPointToRay(camera, {kWidth / 2.0f, kHeight / 2.0f}).direction - ahead),
                  1e-5f)
            << c.what << ": the middle of the screen is straight ahead";
        EXPECT_EQ(camera.width, kWidth);
        EXPECT_FALSE(camera.image) << "the browser shows the camera itself";
    }
}

// The hit test from the viewer: where its ray meets the floor (y = 0) in WebXR's world.
TEST(WebXRFrameTest, TheRayThroughTheMiddleOfTheScreenMeetsTheHitTestsSurfaceWhereWebXRFoundIt) {
    const Vector3 eye{0.3f, 1.4f, 0.5f};
    const glm::quat looking = XRRotation(-35, {1, 0, 0}) * XRRotation(20, {0, 1, 0});
    const Vector3 ahead = looking * Vector3(0, 0, -1);
    const Vector3 onFloor = eye + ahead * (-eye.y / ahead.y);
    WebXRFrame frame = ViewerAt(eye, looking);
    SetHit(frame, onFloor, XRRotation(57, {0, 1, 0}));

    const auto plane = PlaneFromWebXRHit(frame);
    ASSERT_TRUE(plane);
    const CameraFrame camera = CameraFrameFromWebXR(frame, kWidth, kHeight);
    const auto hit = RaycastPlane(ScreenPointToRay(camera, {kWidth / 2.0f, kHeight / 2.0f}), *plane);
    ASSERT_TRUE(hit);
    EXPECT_LT(glm::length(hit->point - Mirrored(onFloor)), 1e-4f);
    EXPECT_NEAR(hit->distance, glm::length(onFloor - eye), 1e-4f);
}

TEST(WebXRFrameTest, OnlySurfacesFacingUpBecomePlanes) {
    struct Case {
        const char* what;
        glm::quat orientation;
        bool plane;
    } cases[] = {
        {"a floor", XRRotation(0, {1, 0, 0}), true},
        {"a floor turned about its normal", XRRotation(140, {0, 1, 0}), true},
        {"a slightly tilted table", XRRotation(kMostTiltDegrees - 5, {1, 0, 1}), true},
        {"a steep slope", XRRotation(kMostTiltDegrees + 5, {0, 0, 1}), false},
        {"a wall", XRRotation(90, {1, 0, 0}), false},
        {"a ceiling", XRRotation(180, {1, 0, 0}), false},
    };
    for (const Case& c : cases) {
        WebXRFrame frame = ViewerAt({0, 1.5f, 0}, XRRotation(0, {0, 1, 0}));
        SetHit(frame, {0.5f, 0.0f, -2.0f}, c.orientation);
        const auto plane = PlaneFromWebXRHit(frame);
        EXPECT_EQ(plane.has_value(), c.plane) << c.what;
        if (plane) {
            EXPECT_LT(glm::length(plane->center - Vector3(0.5f, 0.0f, 2.0f)), 1e-6f) << c.what;
        }
    }
    WebXRFrame nothing = ViewerAt({0, 1.5f, 0}, XRRotation(0, {0, 1, 0}));
    EXPECT_FALSE(PlaneFromWebXRHit(nothing)) << "no hit, no plane";
}

}  // namespace
}  // namespace platform::ar
