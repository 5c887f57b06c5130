/*
 * Checks how anchors, pivot, anchored position and size delta combine into a rectangle, and how
 * that rectangle reads in local, world, pixel and canvas coordinates. A position can be written
 * through the RectTransform or through its Transform, and the tests write on one side and read on
 * the other. No test here runs a frame, so each write has to show in the very next read. Pixel
 * coordinates start at the lower left of an 800 x 600 screen, with y upwards.
 */
#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::test {
namespace {

class UiRectTransformTest : public UiTest {};

// The size is the distance between the anchors plus sizeDelta. The pivot lies at the point that
// divides the anchor area in the pivot's own proportions, moved by anchoredPosition. For
// "stretched with insets" the size is 400 - 20 by 300 - 30, or 380 x 270, and the pivot is the
// parent's centre (300, 200) moved to (305, 195), which gives (115, 60) to (495, 330).
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedMin, expectedMax;  // pixels, inside a 400 x 300 parent whose lower left is (100, 50)
};

TEST_F(UiRectTransformTest, AnchorsPivotPositionAndSizeGiveTheRectangle) {
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60}, {250, 170}, {350, 230}},
        {"centred and moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, -10},
         {100, 60},
         {270, 160},
         {370, 220}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 40}, {110, 55}, {160, 95}},
        {"upper-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -5},
         {50, 40},
         {440, 305},
         {490, 345}},
        {"top edge, pivot at the top",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -20},
         {80, 30},
         {260, 300},
         {340, 330}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {500, 350}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {-20, -30}, {115, 60}, {495, 330}},
        {"stretched across only",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 10},
         {-40, 50},
         {120, 210},
         {480, 260}},
        {"anchors apart, pivot off centre",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0, 1},
         {0, 0},
         {0, 0},
         {200, 125},
         {400, 275}},
    };
    RectTransform& parent = MakeRect("Parent", {100, 50}, {400, 300});
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.CreateGameObject(c.name, &parent.transform());
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.Set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        ExpectRect(rt.pixelRect(), c.expectedMin, c.expectedMax);
        // Setting the fields one by one gives the same rectangle.
        GameObject& o2 = scene.CreateGameObject(std::string(c.name) + " 2", &parent.transform());
        RectTransform& rt2 = o2.AddComponent<RectTransform>();
        // Each setter has to leave the values set before it alone; one that adjusted them to hold
        // the rectangle still would end up somewhere else.
        rt2.SetAnchorMin(c.anchorMin);
        rt2.SetAnchorMax(c.anchorMax);
        rt2.SetPivot(c.pivot);
        rt2.SetSizeDelta(c.sizeDelta);
        rt2.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt2.pixelRect(), c.expectedMin, c.expectedMax);
    }
}

TEST_F(UiRectTransformTest, LocalPositionZeroCentresAPanelOnItsCanvasAndBack) {
    // A popup authored off-screen: below the canvas, anchored to its centre.
    RectTransform& panel = MakeRect("Panel", {0, 0}, {200, 100});
    panel.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -1000}, {200, 100});
    // Equal to the anchored position only because the anchors meet at the canvas's centre, which
    // is also the point local positions are measured from.
    const Vector3 rest = panel.transform().localPosition;
    EXPECT_EQ(rest, Vector3(0, -1000, 0));

    panel.transform().localPosition = Vector3(0.0f);
    // The pivot is now at the canvas's centre (400, 300), with 100 pixels to each side and 50
    // above and below.
    ExpectRect(panel.pixelRect(), {300, 250}, {500, 350});
    // The write to localPosition has to come back as an anchored position, or the two would
    // disagree about where the panel is.
    EXPECT_EQ(panel.anchoredPosition(), Vector2(0, 0));

    panel.transform().localPosition = rest;
    ExpectRect(panel.pixelRect(), {300, -750}, {500, -650});
}

TEST_F(UiRectTransformTest, LocalPositionIsRelativeToTheParentPivotWhateverTheAnchors) {
    RectTransform& parent = MakeRect("Parent", {0, 0}, {400, 200});
    RectTransform& child = MakeRect("Child", {10, 10}, {20, 20}, &parent.transform());
    // Anchored at the parent's lower left, the child's pivot sits at (20, 20) from that corner, which is
    // (-180, -80) from the parent's centre.
    EXPECT_EQ(Vector2(child.transform().localPosition), Vector2(-180, -80));
    child.transform().localPosition = Vector3(0, 0, 0);
    // The anchor is still the parent's lower left, so moving the pivot to the parent's centre
    // makes the anchored position half the parent's size.
    EXPECT_EQ(child.anchoredPosition(), Vector2(200, 100));
    ExpectRect(child.pixelRect(), {190, 90}, {210, 110});
}

TEST_F(UiRectTransformTest, WorldPositionsAreScreenPixels) {
    RectTransform& parent = MakeRect("Parent", {100, 100}, {200, 200});
    RectTransform& button = MakeRect("Button", {0, 0}, {50, 50}, &parent.transform());
    // The position is that of the pivot, not of a corner: 100 for the parent plus half of the
    // button's 50.
    EXPECT_EQ(button.pixelPosition(), Vector2(125, 125));
    EXPECT_EQ(Vector2(button.transform().position()), Vector2(125, 125));

    // A script moves it by world position, as screens do with "screen width / 2".
    button.transform().SetPosition(Vector3(400, 0, 0));
    // The pivot lands on the given point, so half of the button hangs below the screen's lower
    // edge. Positions are not clamped to the screen or to the parent.
    ExpectRect(button.pixelRect(), {375, -25}, {425, 25});
    button.SetPixelPosition({-800, 0});
    ExpectRect(button.pixelRect(), {-825, -25}, {-775, 25});
}

TEST_F(UiRectTransformTest, ScaledParentsScaleTheirChildren) {
    RectTransform& parent = MakeRect("Parent", {200, 100}, {200, 100});
    parent.transform().localScale = Vector3(2.0f);
    RectTransform& child = MakeRect("Child", {0, 0}, {50, 50}, &parent.transform());
    // The parent grows about its centre (300, 150) to span (100, 50)..(500, 250).
    ExpectRect(parent.pixelRect(), {100, 50}, {500, 250});
    // The child's position and size are in the parent's units: 50 units become 100 pixels,
    // measured from the scaled parent's lower left.
    ExpectRect(child.pixelRect(), {100, 50}, {200, 150});
}

TEST_F(UiRectTransformTest, OffsetsMoveCornersAgainstTheirAnchors) {
    RectTransform& parent = MakeRect("Parent", {0, 0}, {400, 300});
    GameObject& o = scene.CreateGameObject("Stretched", &parent.transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Moves the upper right corner to 110 below its anchor, so the top is at 300 - 110 = 190; the
    // lower left corner stays.
    rt.SetOffsetMax({0, -110});
    ExpectRect(rt.pixelRect(), {0, 0}, {400, 190});
    // Likewise leaves the upper right corner at (400, 190), although both size and anchored
    // position have to change for that.
    rt.SetOffsetMin({10, 20});
    ExpectRect(rt.pixelRect(), {10, 20}, {400, 190});
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(0, -110));

    // Sets the final height whatever the anchors add. They span the parent's 300 here, so
    // sizeDelta.y has to become 90 - 300 = -210.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 90);
    EXPECT_NEAR(rt.rect().height(), 90.0f, 1e-4f);
}

TEST_F(UiRectTransformTest, CanvasRectIsInCanvasUnitsFromItsLowerLeft) {
    canvas->scaleFactor = 2.0f;  // the 800 x 600 screen is a 400 x 300 canvas
    RectTransform& rt = MakeRect("Box", {10, 20}, {30, 40});
    ExpectRect(rt.canvasRect(), {10, 20}, {40, 60});
    // Pixels are canvas units times the scale factor, for position and size alike: the right edge
    // is (10 + 30) * 2 = 80.
    ExpectRect(rt.pixelRect(), {20, 40}, {80, 120});
    EXPECT_EQ(rt.canvas(), canvas);
}

TEST_F(UiRectTransformTest, ReparentingKeepsTheRectangleWhereItWas) {
    RectTransform& a = MakeRect("A", {0, 0}, {200, 200});
    RectTransform& b = MakeRect("B", {400, 300}, {100, 100});
    RectTransform& child = MakeRect("Child", {10, 10}, {20, 20}, &a.transform());
    const Rect before = child.pixelRect();
    // Passing true keeps the place on screen, so the local values must change instead. The child
    // ends up well outside its new parent, whose lower left is at (400, 300).
    child.transform().SetParent(&b.transform(), true);
    ExpectRect(child.pixelRect(), before.min, before.max);
}

}  // namespace
}  // namespace engine::ui::test
