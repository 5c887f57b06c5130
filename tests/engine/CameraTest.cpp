/*
 * Checks how a camera turns pixels into rays and world points into pixels, with its own projection
 * and with a replaced one, and which camera counts as the main one. The pixel numbers rest on a
 * screen of 800 by 600, set before each test, until a target texture takes over. Cameras enter a
 * registry shared by all scenes and leave it with their scene, so the fixture's own scene must die
 * with each test for the next one to start with none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(800, 600); }

    Camera& MakeCamera(const Vector3& position, const Vector3& lookAt) {
        GameObject& object = scene.CreateGameObject("Camera");
        // The position must be set before LookAt, because the direction is worked out from it.
        object.transform().localPosition = position;
        object.transform().LookAt(lookAt);
        return object.AddComponent<Camera>();
    }

    Scene scene;
};

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardAxisFromTheNearPlane) {
    Camera& camera = MakeCamera({1, 2, -3}, {0, 0, 0});
    const Ray ray = camera.ScreenPointToRay({400, 300});
    const Vector3 forward = camera.transform().forward();
    ExpectNear(ray.direction, forward);
    // The ray starts on the near plane and not at the camera's position.
    ExpectNear(ray.origin, Vector3(1, 2, -3) + forward * camera.nearClipPlane);
}

// Corner rays in camera space: x to the right, y up, z along the view.
TEST_F(CameraTest, CornerRaysSpanTheFieldOfViewAndAspect) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    // Replaces the aim given above. With a turned camera the test would notice rays that were
    // never taken out of camera space.
    camera.transform().SetRotation(Euler(0, 90, 0));  // looking along +x; right is -z
    camera.fieldOfView = 50.0f;
    const float tanY = std::tan(glm::radians(25.0f));
    // The field of view is the full vertical angle, so half of 50 degrees gives the upper edge;
    // the width follows from the aspect of 4 to 3.
    const float tanX = tanY * 800.0f / 600.0f;
    struct Case {
        // Measured from the lower left corner. Pixel 600 of 800 lies halfway between the centre
        // and the right edge, hence tanX / 2 in the last row.
        Vector2 pixel;
        Vector3 cameraSpace;
    } cases[] = {
        {{0, 0}, {-tanX, -tanY, 1}},   {{800, 0}, {tanX, -tanY, 1}}, {{0, 600}, {-tanX, tanY, 1}},
        {{800, 600}, {tanX, tanY, 1}}, {{400, 600}, {0, tanY, 1}},   {{600, 300}, {tanX / 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel.x << "," << c.pixel.y);
        const Ray ray = camera.ScreenPointToRay(c.pixel);
        // Brought back into camera space, so the expected values need no knowledge of the
        // rotation.
        const Vector3 local = camera.transform().InverseTransformDirection(ray.direction);
        ExpectNear(local, glm::normalize(c.cameraSpace));
    }
}

// The editor zooms by T * S * P: every point lands at factor * ndc + shift. Zooming by 2 about a pixel
// keeps that pixel's ray, and every other pixel now shows what was halfway between it and that pixel.
TEST_F(CameraTest, ReplacedProjectionScalesRaysAboutTheZoomPoint) {
    Camera& camera = MakeCamera({0, 3, -5}, {0, 0, 0});
    const Vector2 zoomPixel{600, 200};
    const Vector2 pixels[] = {zoomPixel, {0, 0}, {800, 600}, {400, 300}, {100, 500}};
    // Recorded before the projection is replaced. For pixel (0, 0) it is the ray of (300, 100),
    // the midpoint to the zoom pixel; the zoom pixel itself gives its own ray.
    std::vector<Vector3> before;
    for (const Vector2& pixel : pixels)
        before.push_back(camera.ScreenPointToRay((pixel + zoomPixel) * 0.5f).direction);

    const Vector2 zoomNdc{2.0f * zoomPixel.x / 800 - 1, 2.0f * zoomPixel.y / 600 - 1};
    // For a zoom by 2 the shift is minus the zoom point: at x = 0.5 it is -0.5, and 2 * 0.5 - 0.5
    // gives 0.5 again, so the point stays put.
    const Vector2 shift = (1.0f - 2.0f) * zoomNdc;
    // z keeps the factor 1, so the zoom leaves depth alone.
    const Matrix4x4 scale = glm::scale(Matrix4x4(1.0f), Vector3(2, 2, 1));
    const Matrix4x4 translate = glm::translate(Matrix4x4(1.0f), Vector3(shift, 0));
    const Matrix4x4 original = camera.projectionMatrix();
    // The rightmost matrix applies first: project, scale, then shift. With scale and shift swapped
    // the shift would be doubled as well.
    camera.SetProjectionMatrix(translate * scale * original);
    ASSERT_TRUE(camera.hasCustomProjection());
    for (size_t i = 0; i < std::size(pixels); ++i) {
        SCOPED_TRACE(testing::Message() << "pixel " << pixels[i].x << "," << pixels[i].y);
        ExpectNear(camera.ScreenPointToRay(pixels[i]).direction, before[i]);
    }

    camera.ResetProjectionMatrix();
    EXPECT_FALSE(camera.hasCustomProjection());
    EXPECT_EQ(camera.projectionMatrix(), original);
}

TEST_F(CameraTest, ChangingTheFieldOfViewDoesNotTouchAReplacedProjection) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    const Matrix4x4 fixed = camera.projectionMatrix();
    // Sets the very matrix the camera would compute anyway, so what differs from now on is just
    // that it counts as replaced.
    camera.SetProjectionMatrix(fixed);
    camera.fieldOfView = 20.0f;
    EXPECT_EQ(camera.projectionMatrix(), fixed);
    camera.ResetProjectionMatrix();
    // The new angle was stored all along and shows as soon as the projection is computed again.
    EXPECT_NE(camera.projectionMatrix(), fixed);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
    Camera& camera = MakeCamera({2, 4, -6}, {0, 0, 0});
    const Vector3 ahead = camera.transform().position() + camera.transform().forward() * 5.0f;
    // The third component is the distance along the view axis in world units, here 5, and not a
    // depth between 0 and 1.
    ExpectNear(camera.WorldToScreenPoint(ahead), {400, 300, 5});
    for (const Vector3& world : {Vector3(0, 0, 0), Vector3(1, -1, 0.5f), Vector3(-1, 1, 1)}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
        // The pixel's ray passes through the point.
        const Ray ray = camera.ScreenPointToRay(Vector2(screen));
        // Measured from the ray's origin on the near plane, which lies on the same line through
        // the pixel.
        const Vector3 toPoint = world - ray.origin;
        ExpectNear(glm::normalize(toPoint), ray.direction, 1e-4f);
    }
}

TEST_F(CameraTest, PixelSizeAndAspectFollowTheTarget) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    EXPECT_EQ(camera.pixelWidth(), 800);
    EXPECT_EQ(camera.pixelHeight(), 600);
    EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);
    camera.targetTexture = std::make_shared<RenderTexture>(300, 400);
    EXPECT_EQ(camera.pixelWidth(), 300);
    EXPECT_EQ(camera.pixelHeight(), 400);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.75f);
    // A set aspect wins over the texture's 300 / 400 = 0.75 until it is reset; then the texture
    // counts again, not the screen.
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 0.75f);
    // The centre ray of the texture's pixels is still the forward axis.
    ExpectNear(camera.ScreenPointToRay({150, 200}).direction, camera.transform().forward());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera& second = MakeCamera({0, 0, 0}, {0, 0, 1});
    // The tag is given after the component exists, so main must look at tags when it is called,
    // not when a camera registers.
    first.gameObject().tag = "MainCamera";
    second.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &first);
    first.enabled = false;
    EXPECT_EQ(Camera::main(), &second);
    // Unlike the flag of the component above, this switches off the whole object, and it must take
    // the camera out of the choice just the same.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second.gameObject().SetActive(true);
    scene.Destroy(second.gameObject());
    // Destroy may leave the removal for later, so it is carried out here before main is asked. The
    // first camera is still disabled, which leaves none.
    scene.ProcessDestroyed();
    EXPECT_EQ(Camera::main(), nullptr);
    untagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &untagged);
}

TEST_F(CameraTest, CamerasLeaveTheRegistryWithTheirScene) {
    {
        // Lives in the inner block, so its end destroys the scene with its camera before the
        // checks that follow.
        Scene other;
        GameObject& object = other.CreateGameObject("Camera");
        object.tag = "MainCamera";
        object.AddComponent<Camera>();
        EXPECT_NE(Camera::main(), nullptr);
    }
    EXPECT_EQ(Camera::main(), nullptr);
    // The fixture's scene has no camera in this test, so the whole registry must be empty, not
    // just free of tagged cameras.
    EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace engine
