// Handles of the axis planes, driven through the primary pointer and a real camera: taps toggle their
// plane, drags move it layer by layer.
#include <cmath>
#include <set>

#include "editing/support/ActivitySurfaceTestScene.h"
#include "engine/Physics.h"

namespace planes_test {
namespace {

// Adds the points a pointer aims at and one frame of start-up to the planes scene. The handle's
// face lies 0.025 nearer the camera than the rail's, so a press on OnHandleY meets the handle,
// while OnRailY gives a chosen y for the drags. Both handle helpers read the live transform, so
// they stay right after the handle has moved.
class SurfaceHandleTest : public PlanesScene {
  protected:
    // Points on the front faces (towards the camera at z = -6) of the y-handle's box and of its rail.
    Vector3 OnHandleY() const {
        return Vector3(kHandleOffset, handleY->transform().position().y, -kHandleOffset - 0.075f);
    }
    Vector3 OnRailY(float y) const { return Vector3(kHandleOffset, y, -kHandleOffset - 0.05f); }
    float HandleY() const { return handleY->transform().position().y; }

    void SetUp() override {
        PlanesScene::SetUp();
        RunFrames(1);  // the handles start
    }
};

// The rail is as long as kRailLength along its handle's own axis and 0.1 thick on the others. Its
// collider stays disabled before and after RaycastRail, which still finds it and returns the
// coordinate along the axis, here 0.6, rather than a point.
TEST_F(SurfaceHandleTest, StartStretchesTheRailAndKeepsItOutOfOtherCasts) {
    ASSERT_NE(handleY->rail, nullptr);
    ExpectNear(handleY->rail->size, Vector3(0.1f, SurfaceHandle::kRailLength, 0.1f));
    ExpectNear(handleX->rail->size, Vector3(SurfaceHandle::kRailLength, 0.1f, 0.1f));
    EXPECT_FALSE(handleY->rail->enabled);
    EXPECT_TRUE(handleY->RaycastRail(ScreenOf(OnRailY(0.6f))).has_value());
    EXPECT_NEAR(*handleY->RaycastRail(ScreenOf(OnRailY(0.6f))), 0.6f, 1e-4f);
    EXPECT_FALSE(handleY->rail->enabled);
    EXPECT_EQ(handleY->Axis(), ::Axis::Y);
}

// Depth has the opposite sign to the coordinate along the normal, so depth -0.5 puts the y-handle
// at 0.5 and depth 0.3 puts the x-handle at -0.3.
TEST_F(SurfaceHandleTest, TheHandleFollowsItsPlanesDepth) {
    axisY->SetDepth(-0.5f);
    axisX->SetDepth(0.3f);
    RunFrames(1);
    EXPECT_NEAR(HandleY(), 0.5f, 1e-6f);
    EXPECT_NEAR(handleX->transform().position().x, -0.3f, 1e-6f);
    // The other coordinates stay where scene data put the handle.
    EXPECT_NEAR(handleY->transform().position().x, kHandleOffset, 1e-6f);
}

TEST_F(SurfaceHandleTest, ADragMovesThePlaneOnlyBeyondTheThresholdAndThenByWholeLayers) {
    PointerDown(OnHandleY());
    ASSERT_TRUE(handleY->interaction);
    // With ten layers the centres are -0.9 + 0.2 * i. Rail 0.25 falls in layer 6, centre 0.3; 0.33
    // is still layer 6, and 0.41 is layer 7, centre 0.5. Positions past the creation are held at
    // the end layers, so 3.0 gives 0.9 and -5.0 gives -0.9. Once moving is set it stays set until
    // the release.
    struct Step {
        float railY;
        bool moving;
        float planeY;  // -Depth
    } steps[] = {
        {0.05f, false, 0.0f}, {0.09f, false, 0.0f},  {0.25f, true, 0.3f},
        {0.33f, true, 0.3f},  {0.41f, true, 0.5f},   {0.95f, true, 0.9f},
        {3.0f, true, 0.9f},   {-0.62f, true, -0.7f}, {-5.0f, true, -0.9f},
    };
    for (const Step& step : steps) {
        PointerMove(OnRailY(step.railY));
        EXPECT_EQ(handleY->moving, step.moving) << "rail " << step.railY;
        EXPECT_NEAR(-axisY->Depth(), step.planeY, 1e-5f) << "rail " << step.railY;
        EXPECT_NEAR(HandleY(), step.planeY, 1e-5f) << "rail " << step.railY;
    }
    PointerUp();
    EXPECT_FALSE(handleY->interaction);
    EXPECT_FALSE(handleY->moving);
    // A drag shows the plane and the release leaves it shown.
    EXPECT_TRUE(axisY->Visible());
}

TEST_F(SurfaceHandleTest, ASweepAlongTheRailVisitsEveryLayerCentreAndNothingElse) {
    PointerDown(OnHandleY());
    std::set<int> layers;
    float previous = -2.0f;
    // Steps of 0.013 are far smaller than a layer's 0.2, so the sweep cannot jump over a layer. It
    // starts and ends beyond the creation to reach both end layers.
    for (float y = -1.2f; y <= 1.2f; y += 0.013f) {
        PointerMove(OnRailY(y));
        // Before the drag counts as moving, the plane still rests at 0, which is halfway between
        // two layer centres and would fail the check for whole layers.
        if (!handleY->moving) continue;
        const float planeY = -axisY->Depth();
        const float layer = (planeY + 0.9f) / 0.2f;
        ASSERT_NEAR(layer, std::round(layer), 1e-4f) << "plane at " << planeY;
        ASSERT_GE(planeY, previous - 1e-6f);
        previous = planeY;
        layers.insert(static_cast<int>(std::lround(layer)));
        EXPECT_NEAR(HandleY(), planeY, 1e-5f);
    }
    PointerUp();
    EXPECT_EQ(layers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(SurfaceHandleTest, ATapShowsAHiddenPlaneAndHidesTheOthersAndASecondTapHidesIt) {
    freeSurface->SetVisible(true);
    axisX->SetVisible(true);
    RunFade();
    PointerDown(OnHandleY());
    // A release with no movement since the press is a tap; the handle then toggles the plane
    // instead of placing it.
    PointerUp();
    EXPECT_TRUE(axisY->Visible());
    EXPECT_FALSE(freeSurface->Visible());
    EXPECT_FALSE(axisX->Visible());
    EXPECT_NEAR(axisY->Depth(), 0.0f, 1e-6f);  // a tap moves nothing
    RunFade();
    EXPECT_FLOAT_EQ(axisY->material->color.w, kPlaneAlpha);
    EXPECT_EQ(axisX->material->color.w, 0.0f);

    // The second tap hides this plane only. It does not bring back the planes that the first tap
    // hid.
    PointerDown(OnHandleY());
    PointerUp();
    EXPECT_FALSE(axisY->Visible());
    EXPECT_FALSE(freeSurface->Visible());
    RunFade();
    EXPECT_EQ(axisY->material->color.w, 0.0f);
}

TEST_F(SurfaceHandleTest, PressesBesideTheHandleOrOnADisabledHandleDoNothing) {
    // The handle sits at y = 0 and the rail's collider is disabled, so a press at 0.6 meets
    // nothing. With no interaction begun, the later move and release have no effect either.
    PointerDown(OnRailY(0.6f));  // on the rail line, but not on the handle
    EXPECT_FALSE(handleY->interaction);
    PointerMove(OnRailY(0.9f));
    PointerUp();
    EXPECT_FALSE(axisY->Visible());
    EXPECT_NEAR(axisY->Depth(), 0.0f, 1e-6f);

    handleY->visible = false;
    // The handle passes its visible flag on to its box collider during a frame, so a frame must
    // run before the press can miss.
    RunFrames(1);
    EXPECT_FALSE(handleY->GetComponent<engine::BoxCollider>()->enabled);
    PointerDown(OnHandleY());
    EXPECT_FALSE(handleY->interaction);
    PointerUp();
    EXPECT_FALSE(axisY->Visible());
    handleY->visible = true;
    RunFrames(1);
    EXPECT_TRUE(handleY->GetComponent<engine::BoxCollider>()->enabled);
}

TEST_F(SurfaceHandleTest, APlaneDrawnInFrontOfTheHandleDoesNotHideItFromThePointer) {
    // From the +z side the free plane's cross-section (z = 0) lies between the camera and the handle.
    PlaceCamera(Vector3(0, 0, 6));
    handleY->transform().SetPosition(Vector3(0.5f, 0, -kHandleOffset));
    freeSurface->SetVisible(true);
    RunFrames(1);
    // The camera is now on the +z side, so the face towards it is at +0.075 from the handle's
    // centre, not -0.075 as in OnHandleY.
    const Vector3 onHandle(0.5f, 0, -kHandleOffset + 0.075f);
    const engine::Ray ray = camera->ScreenPointToRay(ScreenOf(onHandle));
    // Makes sure the setup holds: the ray towards the handle really does cross the plane's
    // collider, otherwise the press below would prove nothing.
    ASSERT_TRUE(freeSurface->GetComponent<engine::MeshCollider>()
                    ->Raycast(ray, engine::Physics::kInfinity)
                    .has_value());
    PointerDown(onHandle);
    EXPECT_TRUE(handleY->interaction);
    PointerUp();
    EXPECT_TRUE(axisY->Visible());
}

TEST_F(SurfaceHandleTest, TheEditorStartsNoToolOnAPressOnAHandle) {
    const Vector2 onHandle = ScreenOf(OnHandleY());
    EXPECT_TRUE(editor->OverSceneGUI(onHandle));
    // BeginAction returns true although no tool becomes active, so its result alone does not tell
    // that a stroke has begun.
    EXPECT_TRUE(editor->BeginAction(onHandle));
    EXPECT_EQ(editor->ActiveTool(), Editor::Tool::None);
    EXPECT_FALSE(editor->OverSceneGUI(ScreenOf(Vector3(0.2f, 0.1f, 0))));
}

TEST_F(SurfaceHandleTest, ADragOffTheRailKeepsThePlaneWhereItWas) {
    PointerDown(OnHandleY());
    PointerMove(OnRailY(0.45f));
    ASSERT_NEAR(-axisY->Depth(), 0.5f, 1e-5f);
    // The ray misses the rail here, so there is no new coordinate. The plane keeps the layer
    // centre reached at 0.45 and does not return to where the drag began.
    PointerMove(Vector3(-1.0f, 0.9f, -kHandleOffset));  // far to the side of the rail
    EXPECT_NEAR(-axisY->Depth(), 0.5f, 1e-5f);
    PointerUp();
}

TEST_F(SurfaceHandleTest, TheHandleSnapsToTheLayersOfTheCurrentSize) {
    // Four layers are 0.5 wide: 0.1 gives (0.1 + 1) * 2 = 2.2, layer 2, whose centre is -1 + 2.5 *
    // 0.5 = 0.25. A drag to -0.6 gives 0.8, layer 0, centre -0.75.
    blockEditor->SetSize(4);
    EXPECT_EQ(handleY->GetIndex(0.1f), 2);
    EXPECT_NEAR(handleY->GetIndexPosition(2), 0.25f, 1e-6f);
    PointerDown(OnHandleY());
    PointerMove(OnRailY(-0.6f));
    EXPECT_NEAR(-axisY->Depth(), -0.75f, 1e-5f);
    PointerUp();
}

}  // namespace
}  // namespace planes_test
