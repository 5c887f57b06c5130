// The AR interface's geometry: rays through the view and hits on detected planes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "platform/ARSupport.h"
#include "platform/ar/ARSession.h"

namespace platform::ar {
namespace {

using engine::Vector2;
using engine::Vector3;

// Builds poses, rays and planes by hand and checks the geometry against values worked out
// separately. LookingDownFrom makes a CameraFrame whose positive pitch tips the view towards the
// floor. That frame goes straight to ScreenPointToRay, or into a FixedSession whose inherited
// Raycast reads it together with the planes through the overridden getters. The last test instead
// replaces the process-wide session factory and has to put the default back for tests that run
// later.
CameraFrame LookingDownFrom(const Vector3& position, float pitchDegrees, int width = 640, int height = 480) {
    CameraFrame frame;
    frame.position = position;
    frame.rotation = engine::Euler(pitchDegrees, 0.0f, 0.0f);
    frame.projection = glm::perspective(glm::radians(50.0f), float(width) / float(height), 0.05f, 50.0f);
    frame.width = width;
    frame.height = height;
    return frame;
}

TEST(ARSessionTest, ScreenRaysAgreeWithAnEngineCameraOfTheSamePoseAndProjection) {
    const CameraFrame frame = LookingDownFrom({0.3f, 1.4f, -0.5f}, 35.0f);
    engine::Scene scene;
    engine::Camera& camera = scene.CreateGameObject("Camera").AddComponent<engine::Camera>();
    camera.transform().SetPosition(frame.position);
    camera.transform().SetRotation(frame.rotation);
    camera.SetProjectionMatrix(frame.projection);
    // The engine camera is given no picture size, unlike the frame, so the screen must match the
    // frame before pixels can mean the same thing to both.
    engine::Screen::SetSize(frame.width, frame.height);
    for (Vector2 pixel : {Vector2(320, 240), Vector2(0, 0), Vector2(600, 100), Vector2(17, 470)}) {
        const engine::Ray ours = ScreenPointToRay(frame, pixel), engines = camera.ScreenPointToRay(pixel);
        EXPECT_LT(glm::length(ours.direction - engines.direction), 1e-4f) << pixel.x << "," << pixel.y;
    }
    // Pixel (320, 240) is the middle of 640 by 480, so its ray must run along the camera's forward
    // axis.
    EXPECT_LT(glm::length(ScreenPointToRay(frame, {320, 240}).direction - camera.transform().forward()),
              1e-5f);
}

TEST(ARSessionTest, PlanesAreHitFromAboveInsideTheirRectangleOnly) {
    const Plane table{7, {1.0f, 0.75f, 2.0f}, engine::Euler(0.0f, 90.0f, 0.0f), {0.6f, 0.4f}};
    struct Case {
        const char* what;
        Vector3 origin, direction;
        bool hits;
    } cases[] = {
        {"straight down on the centre", {1.0f, 2.0f, 2.0f}, {0, -1, 0}, true},
        // Turned a quarter: its x half size of 0.6 now runs along world z, its z half size 0.4 along x.
        {"inside along world z", {1.0f, 2.0f, 2.55f}, {0, -1, 0}, true},
        {"outside along world x", {1.5f, 2.0f, 2.0f}, {0, -1, 0}, false},
        {"looking up from below", {1.0f, 0.2f, 2.0f}, {0, 1, 0}, false},
        {"level with it", {1.0f, 0.75f, 0.0f}, {0, 0, 1}, false},
        {"slanting down onto it", {1.0f, 1.75f, 1.0f}, {0, -1, 1}, true},
    };
    for (const Case& c : cases) {
        // The slanting ray falls 1 while it moves 1 along z, so from (1, 1.75, 1) it lands on the
        // centre (1, 0.75, 2).
        const auto hit = RaycastPlane(engine::Ray(c.origin, c.direction), table);
        EXPECT_EQ(hit.has_value(), c.hits) << c.what;
        if (hit) {
            EXPECT_NEAR(hit->point.y, 0.75f, 1e-5f) << c.what;
            EXPECT_EQ(hit->planeId, 7);
        }
    }
}

// A session that holds a frame and planes set by the test.
class FixedSession : public Session {
  public:
    void Update(float) override {}
    const CameraFrame& Frame() const override { return frame; }
    const std::vector<Plane>& Planes() const override { return planes; }
    CameraFrame frame;
    std::vector<Plane> planes;
};

TEST(ARSessionTest, RaycastFindsTheNearestPlaneUnderTheScreenPoint) {
    FixedSession session;
    session.frame = LookingDownFrom({0.0f, 1.5f, 0.0f}, 90.0f);
    // The floor is listed first and is also hit, at distance 1.5, so taking the first hit would
    // fail. The table at height 0.7 is 1.5 - 0.7 = 0.8 away.
    session.planes = {{1, {0, 0, 0}, engine::kIdentityRotation, {5, 5}},
                      {2, {0, 0.7f, 0.1f}, engine::kIdentityRotation, {0.3f, 0.3f}}};
    const auto centre = session.Raycast({320, 240});
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->planeId, 2);
    EXPECT_NEAR(centre->distance, 0.8f, 1e-4f);
    // Near the picture's edge the ray passes beside the small table and reaches the floor.
    const auto edge = session.Raycast({320, 5});
    // The ray leans tan(25°) * 235 / 240, about 0.457 per unit of depth. At the table's depth of
    // 0.8 that is z = -0.37, past its edge at -0.2.
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->planeId, 1);
    session.planes.clear();
    EXPECT_FALSE(session.Raycast({320, 240}));
}

TEST(ARSessionTest, SupportAndSessionsFollowTheServiceAndTheDesktopHasTheSimulatedOne) {
    EXPECT_TRUE(IsSupported());
    EXPECT_TRUE(Utilities::ARKitIsSupported());
    EXPECT_NE(StartSession(), nullptr);
    // The false flag decides: no session starts although the factory could make one.
    SetSessionFactory([] { return std::make_unique<FixedSession>(); }, false);
    EXPECT_FALSE(Utilities::ARKitIsSupported());
    EXPECT_EQ(StartSession(), nullptr);
    SetSessionFactory({});
    EXPECT_TRUE(Utilities::ARKitIsSupported());
}

}  // namespace
}  // namespace platform::ar
