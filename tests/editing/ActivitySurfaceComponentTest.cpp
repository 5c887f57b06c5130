// A working plane in a scene: fades over frames, camera following, layer indices through the creation,
// ray casts with and without the bounds check, and the cross-section it draws and collides with.
#include <cmath>

#include "editing/support/ActivitySurfaceTestScene.h"
#include "engine/Physics.h"

namespace planes_test {
namespace {

using PlaneComponent = PlanesScene;

// The flag is written straight to the field, past SetVisible, so no fade is keyed. Visible() then
// reports true while the plane is still drawn with alpha 0: flag and drawn alpha are separate
// state, and thirty frames, twice the length of a fade, do not bring them together.
TEST_F(PlaneComponent, AlphaStaysZeroUntilTheFirstFadeWhateverVisibleHolds) {
    axisX->visible = true;  // as scene data may leave it
    RunFrames(30);
    EXPECT_FLOAT_EQ(axisX->defaultAlphaValue, kPlaneAlpha);
    EXPECT_EQ(axisX->material->color.w, 0.0f);
    EXPECT_TRUE(axisX->Visible());
}

TEST_F(PlaneComponent, AFadeBeforeTheFirstFrameStartsFromZero) {
    axisZ->SetVisible(true);
    // Seven frames stop part way through the fade. Nine more make sixteen, one over the fifteen
    // frames (0.25 s) that a fade lasts.
    RunFrames(7);
    EXPECT_GT(axisZ->material->color.w, 0.0f);
    EXPECT_LT(axisZ->material->color.w, kPlaneAlpha);
    RunFrames(9);
    EXPECT_FLOAT_EQ(axisZ->material->color.w, kPlaneAlpha);
}

TEST_F(PlaneComponent, FadesReachTheirAlphaAfterAQuarterSecondOfFrames) {
    // The steps share one plane, so each starts from the alpha the step before it reached.
    // Visibility has to alternate: a repeated value would start no fade and fail the midway check.
    struct Step {
        bool visible;
        float target;
    } steps[] = {{true, kPlaneAlpha}, {false, 0.0f}, {true, kPlaneAlpha}};
    RunFrames(3);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "visible " << step.visible);
        const float from = axisY->material->color.w;
        axisY->SetVisible(step.visible);
        EXPECT_EQ(axisY->Visible(), step.visible);
        RunFrames(7);
        const float midway = axisY->material->color.w;
        EXPECT_GT(std::abs(midway - from), 0.0f);
        EXPECT_LT(std::abs(midway - from), std::abs(step.target - from));
        RunFrames(8);  // 15 frames: 0.25 s
        EXPECT_FLOAT_EQ(axisY->material->color.w, step.target);
        RunFrames(20);
        EXPECT_FLOAT_EQ(axisY->material->color.w, step.target);
    }
}

TEST_F(PlaneComponent, SettingTheSameVisibilityStartsNoFade) {
    axisY->SetVisible(true);
    RunFade();
    // Taken after the fade has run, when the clock has moved on. A restarted fade would be keyed
    // from the present time, so the front key's time would give it away even if the number of keys
    // stayed the same.
    const auto keys = axisY->animationAlpha.keys();
    axisY->SetVisible(true);
    ASSERT_EQ(axisY->animationAlpha.keys().size(), keys.size());
    EXPECT_EQ(axisY->animationAlpha.keys().front().time, keys.front().time);
}

// A fade writes into material->color.w, so a shared material would let axisX's fade show on axisZ
// and on the scene's own material. The last check ties the copy to the renderer: the material that
// fades must be the one it draws with.
TEST_F(PlaneComponent, EachPlaneFadesItsOwnCopyOfTheMaterial) {
    axisX->SetVisible(true);
    RunFade();
    EXPECT_FLOAT_EQ(axisX->material->color.w, kPlaneAlpha);
    EXPECT_EQ(axisZ->material->color.w, 0.0f);
    EXPECT_FLOAT_EQ(material->color.w, kPlaneAlpha);  // the scene's material is untouched
    EXPECT_NE(axisX->material, axisZ->material);
    EXPECT_EQ(axisX->GetComponent<engine::MeshRenderer>()->materials.front(), axisX->material);
}

TEST_F(PlaneComponent, HideSurfacesHidesEveryVisiblePlaneButTheException) {
    for (ActivitySurface* s : {freeSurface, axisX, axisY, axisZ}) s->SetVisible(true);
    // The planes reach full alpha first, so the zeros found later are the work of HideSurfaces and
    // not left over from the start.
    RunFade();
    surfaces->HideSurfaces(axisY);
    RunFade();
    for (ActivitySurface* s : {freeSurface, axisX, axisZ}) {
        EXPECT_FALSE(s->Visible());
        EXPECT_EQ(s->material->color.w, 0.0f);
    }
    EXPECT_TRUE(axisY->Visible());
    EXPECT_FLOAT_EQ(axisY->material->color.w, kPlaneAlpha);
    surfaces->HideSurfaces();
    // Visible() answers at once, with no frame in between; the alpha is what needs frames to
    // follow.
    EXPECT_FALSE(axisY->Visible());
    EXPECT_EQ(surfaces->activitySurfaces,
              (std::array<ActivitySurface*, 4>{freeSurface, axisX, axisY, axisZ}));
    EXPECT_EQ(surfaces->FreeSurface(), freeSurface);
    EXPECT_EQ(surfaces->AxisSurfaceY(), axisY);
}

TEST_F(PlaneComponent, TheFreePlaneTurnsTowardsTheCameraKeepingItsDistance) {
    // The expected normal is the camera position scaled to length one: (3,4,0) has length 5 and
    // gives (0.6,0.8,0). With right angles forced, the largest component by size wins and keeps
    // its sign, so (3,4,0) gives (0,1,0) and (-5,1,2) gives (-1,0,0).
    struct Case {
        Vector3 camera;
        bool forceRightAngles;
        Vector3 normal;
    } cases[] = {
        {{3, 4, 0}, false, {0.6f, 0.8f, 0}}, {{3, 4, 0}, true, {0, 1, 0}},
        {{-5, 1, 2}, true, {-1, 0, 0}},      {{0.2f, -0.1f, -5}, true, {0, 0, -1}},
        {{0, 0, -6}, false, {0, 0, -1}},     {{1, -2, 2}, false, {1 / 3.0f, -2 / 3.0f, 2 / 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera.x << "," << c.camera.y << "," << c.camera.z
                                        << " right angles " << c.forceRightAngles);
        freeSurface->forceRightAngles = c.forceRightAngles;
        freeSurface->SetDepth(-0.3f);
        PlaceCamera(c.camera);
        RunFrames(1);
        ExpectNear(freeSurface->Normal(), c.normal);
        EXPECT_FLOAT_EQ(freeSurface->Depth(), -0.3f);
        // The axis planes stay where scene data put them.
        ExpectNear(axisX->Normal(), Vector3(1, 0, 0));
    }
}

// From (-4,1,1) forced right angles alone would give (-1,0,0), so the upward normal comes from
// groundSurface. With that flag cleared and followCamera off, nothing turns the plane and it keeps
// its last normal; following again yields (-1,0,0) within one frame.
TEST_F(PlaneComponent, AGroundPlaneKeepsItsNormalUpAndAStillPlaneKeepsItsOwn) {
    freeSurface->groundSurface = true;
    freeSurface->forceRightAngles = true;
    PlaceCamera(Vector3(-4, 1, 1));
    RunFrames(1);
    ExpectNear(freeSurface->Normal(), Vector3(0, 1, 0));
    EXPECT_TRUE(freeSurface->GroundSurface());
    freeSurface->groundSurface = false;
    freeSurface->followCamera = false;  // as during an extrusion
    RunFrames(2);
    ExpectNear(freeSurface->Normal(), Vector3(0, 1, 0));
    freeSurface->followCamera = true;
    RunFrames(1);
    ExpectNear(freeSurface->Normal(), Vector3(-1, 0, 0));
}

TEST_F(PlaneComponent, AStillPlaneRebuildsNoMeshAndAMovedOneDoes) {
    PlaceCamera(Vector3(-4, 1, 1));
    RunFrames(2);
    const uint64_t still = freeSurface->mesh->version();
    RunFrames(5);
    EXPECT_EQ(freeSurface->mesh->version(), still);
    PlaceCamera(Vector3(1, 1, -4));  // the free plane turns towards the camera
    RunFrames(1);
    EXPECT_GT(freeSurface->mesh->version(), still);
    freeSurface->SetDepth(0.25f);
    // Read after SetDepth, so the growth checked below belongs to the frame that follows the move.
    const uint64_t turned = freeSurface->mesh->version();
    RunFrames(1);
    EXPECT_GT(freeSurface->mesh->version(), turned);
}

// The plane is the set of points p with dot(normal, p) + depth = 0. Setting position
// (0.4,-0.2,0.5) with normal z therefore stores only depth -0.5, and Position() returns the point
// nearest the origin, (0,0,0.5), with x and y dropped. Depth 0.25 lies on the other side, at z =
// -0.25.
TEST_F(PlaneComponent, NormalDepthAndPositionAreOneValue) {
    axisZ->SetNormal(Vector3(0, 0, 5));
    ExpectNear(axisZ->Normal(), Vector3(0, 0, 1));
    axisZ->SetPosition(Vector3(0.4f, -0.2f, 0.5f));
    EXPECT_FLOAT_EQ(axisZ->Depth(), -0.5f);
    ExpectNear(axisZ->Position(), Vector3(0, 0, 0.5f));
    axisZ->SetDepth(0.25f);
    ExpectNear(axisZ->Position(), Vector3(0, 0, -0.25f));
    // A zero vector has no direction: the normal stays.
    axisZ->SetNormal(Vector3(0.0f));
    ExpectNear(axisZ->Normal(), Vector3(0, 0, 1));
}

TEST_F(PlaneComponent, IndexPositionIsTheLayerOfEachComponentInTheCreationsMatrix) {
    ASSERT_EQ(blockEditor->Size(), 10);
    // The creation spans -1 to 1, so with ten cells the layer is (c + 1) * 5, cut to a whole
    // number and held within 0 to 9. 0.35 gives 6.75, layer 6; 1.0 gives 10 and is held at 9.
    // IndexPosition has 5 on x and z because the plane's position is 0 there.
    struct Case {
        float coordinate;
        int layer;
    } cases[] = {{-1.0f, 0}, {0.0f, 5}, {1.0f, 9}, {-0.95f, 0}, {0.35f, 6}, {-0.3f, 3}, {4.0f, 9}};
    for (const Case& c : cases) {
        axisY->SetPosition(Vector3(0, c.coordinate, 0));
        EXPECT_EQ(axisY->GetCoordinate(c.coordinate), c.layer) << c.coordinate;
        EXPECT_EQ(axisY->IndexPosition(), Vector3i(5, c.layer, 5)) << c.coordinate;
    }
    // The layer follows the current size, without setting the plane again: at sixteen cells 0.0
    // gives 8, and 0.999 gives 15.992, layer 15.
    blockEditor->SetSize(16);
    EXPECT_EQ(axisY->GetCoordinate(0.0f), 8);
    EXPECT_EQ(axisY->GetCoordinate(0.999f), 15);
}

TEST_F(PlaneComponent, RaycastRefusesPointsBeyondTheBoundsMarginOnlyWhenAsked) {
    axisY->SetPosition(Vector3(0, 0, 0));
    // The plane is y = 0, so the bounds check concerns where the ray meets it, not where it
    // starts: the slanted ray from (2,1,0) lands on (3,0,0), far outside. The two near misses on x
    // bracket the margin, with 0.0005 accepted and 0.002 refused. A parallel ray or one pointing
    // away has no hit in either mode.
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        bool hitWithoutBounds;
        bool hitWithBounds;
    } cases[] = {
        {"inside", {0.3f, 2, -0.4f}, {0, -1, 0}, true, true},
        {"0.0005 outside on x", {1.0005f, 2, 0}, {0, -1, 0}, true, true},
        {"0.002 outside on x", {1.002f, 2, 0}, {0, -1, 0}, true, false},
        {"0.002 outside on -z", {0, 2, -1.002f}, {0, -1, 0}, true, false},
        {"far outside, slanted", {2, 1, 0}, {1, -1, 0}, true, false},
        {"from below", {0.5f, -3, 0.5f}, {0, 1, 0}, true, true},
        {"parallel", {0, 0.5f, 0}, {1, 0, 0}, false, false},
        {"pointing away", {0, 2, 0}, {0, 1, 0}, false, false},
    };
    for (const Case& c : cases) {
        const engine::Ray ray(c.origin, c.direction);
        const auto free = axisY->Raycast(ray, false);
        const auto bounded = axisY->Raycast(ray, true);
        EXPECT_EQ(free.has_value(), c.hitWithoutBounds) << c.name;
        EXPECT_EQ(bounded.has_value(), c.hitWithBounds) << c.name;
        if (free) {
            EXPECT_NEAR(free->y, 0.0f, 1e-6f) << c.name;
        }
    }
}

TEST_F(PlaneComponent, ScreenRaycastUsesTheMainCamera) {
    PlaceCamera(Vector3(0, 3, -3));
    axisY->SetPosition(Vector3(0, 0.2f, 0));
    const Vector3 target(0.5f, 0.2f, -0.25f);
    const auto hit = axisY->Raycast(ScreenOf(target), true);
    ASSERT_TRUE(hit.has_value());
    ExpectNear(*hit, target, 1e-4f);
    // Without an active main camera there is no ray to cast, so the result is empty even with the
    // bounds check off.
    camera->gameObject().SetActive(false);
    EXPECT_FALSE(axisY->Raycast(ScreenOf(target), false).has_value());
}

TEST_F(PlaneComponent, PlaceAlongAxisContainsTheLineAndPassesThroughItsEnd) {
    PlaceCamera(Vector3(2, 4, -5));
    struct Case {
        Vector3 a;
        // This is the direction of the line from a to b, not the plane's normal. A plane
        // containing the line has its own normal at right angles to it, hence the zero dot product
        // below.
        Vector3 normal;
    } cases[] = {{{0.1f, 0.2f, 0.3f}, {1, 0, 0}}, {{-0.5f, 0.7f, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 0, -1}}};
    for (const Case& c : cases) {
        const Vector3 b = c.a + c.normal;
        freeSurface->PlaceAlongAxis(c.a, b);
        EXPECT_NEAR(glm::length(freeSurface->Normal()), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(freeSurface->Normal(), c.normal), 0.0f, 1e-5f);
        EXPECT_NEAR(freeSurface->plane.GetDistanceToPoint(b), 0.0f, 1e-5f);
        EXPECT_NEAR(freeSurface->plane.GetDistanceToPoint(c.a), 0.0f, 1e-5f);
    }
}

TEST_F(PlaneComponent, TheDrawingIsTheCrossSectionAndServesAsCollider) {
    freeSurface->forceRightAngles = true;
    PlaceCamera(Vector3(0.5f, 5, 0.3f));
    freeSurface->SetDepth(0.0f);
    RunFrames(1);
    ExpectNear(freeSurface->Normal(), Vector3(0, 1, 0));
    const auto& mesh = *freeSurface->mesh;
    // Three vertices for each of the eight triangles, so none are shared between triangles or
    // between the two sides.
    EXPECT_EQ(mesh.triangleCount(), 8);
    EXPECT_EQ(mesh.vertexCount(), 24);
    // The cross-section is 2.1 wide, slightly more than the creation's 2, so the drawn plane
    // reaches 0.05 past it on each side.
    ExpectNear(mesh.bounds().Size(), Vector3(2.1f, 0, 2.1f), 1e-4f);
    EXPECT_EQ(freeSurface->GetComponent<engine::MeshFilter>()->mesh, freeSurface->mesh);
    EXPECT_EQ(freeSurface->GetComponent<engine::MeshCollider>()->sharedMesh(), freeSurface->mesh);
    // Drawn from both sides, so it catches rays from above and from below.
    for (float from : {3.0f, -3.0f}) {
        const auto hit = freeSurface->GetComponent<engine::MeshCollider>()->Raycast(
            engine::Ray(Vector3(0.2f, from, 0.7f), Vector3(0, -from, 0)), engine::Physics::kInfinity);
        ASSERT_TRUE(hit.has_value()) << from;
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-5f);
    }
    // Moved out of the cube, the plane draws nothing.
    freeSurface->SetDepth(-1.5f);
    // Depth -1.5 puts the plane at y = 1.5, beyond the 1.05 where the drawn cube ends. The mesh is
    // emptied by this frame's rebuild.
    RunFrames(1);
    EXPECT_EQ(freeSurface->mesh->triangleCount(), 0);
}

}  // namespace
}  // namespace planes_test
