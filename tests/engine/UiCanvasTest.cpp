/*
 * Checks how a canvas turns the screen size into a scale, how anchored rectangles follow that
 * scale, and how several canvases share drawing and the pointer. The tests change the screen size
 * or the canvas's fields and read the results straight away, without running a frame in between.
 * Rectangles are compared in screen pixels, with the origin at the lower left, while positions and
 * sizes are given in canvas units.
 */
#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/Button.h"

namespace engine::ui::test {
namespace {

class UiCanvasTest : public UiTest {};

// One row of the scale table: the screen, the canvas settings and the scale they must give against
// a reference of 800 x 600.
struct ScaleCase {
    const char* name;
    Vector2 screen;
    Canvas::ScaleMode mode;
    Canvas::ScreenMatchMode match;
    // 0 follows the width alone and 1 the height alone; values between blend the two ratios.
    // Expand and Shrink rows leave it at 0.
    float matchWidthOrHeight;
    float expectedScale;
    // Zero on an axis sets no minimum there, so rows that do not care can leave the field out.
    Vector2 minimumSize{};
};

TEST_F(UiCanvasTest, ScaleFollowsTheReferenceResolution) {
    using Mode = Canvas::ScaleMode;
    using Match = Canvas::ScreenMatchMode;
    // On 1600 x 300 the ratios are 2 and 0.5. Blended halfway in log space they give 2^((1 - 1) /
    // 2) = 1, where a plain average would give 1.25. On 1600 x 900 they are 2 and 1.5, of which
    // Expand takes 1.5 and Shrink 2. A minimum width of 800 on a 400 wide screen caps the scale at
    // 400 / 800 = 0.5, and a minimum height of 600 on a 300 high screen caps it at 0.5 too.
    const ScaleCase cases[] = {
        {"constant", {800, 600}, Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, 1.0f},
        {"width, same aspect", {1600, 1200}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 2.0f},
        {"width only", {1600, 600}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 2.0f},
        {"height only", {1600, 600}, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, 1.0f},
        {"halfway blends in log space",
         {1600, 300},
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         1.0f},
        {"expand takes the smaller ratio", {1600, 900}, Mode::ScaleWithScreenSize, Match::Expand, 0, 1.5f},
        {"shrink takes the larger ratio", {1600, 900}, Mode::ScaleWithScreenSize, Match::Shrink, 0, 2.0f},
        // A tall narrow screen would get 1.15 from the blend: the layout's minimum width wins.
        {"a narrow screen keeps the minimum width",
         {400, 1600},
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         0.5f,
         {800, 0}},
        {"and a low one the minimum height",
         {1600, 300},
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         0.5f,
         {0, 600}},
        {"a minimum the screen already gives changes nothing",
         {1600, 1200},
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0,
         2.0f,
         {800, 600}},
    };
    canvas->referenceResolution = {800, 600};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        canvas->uiScaleMode = c.mode;
        canvas->screenMatchMode = c.match;
        canvas->matchWidthOrHeight = c.matchWidthOrHeight;
        // Every setting is written for each row, defaults included, because the canvas is shared
        // and a minimum left from one row would change the next.
        canvas->minimumSize = c.minimumSize;
        EXPECT_NEAR(canvas->effectiveScaleFactor(), c.expectedScale, 1e-4f);
        // The size is in canvas units, so a smaller scale gives a larger canvas: 1600 x 300 at 0.5
        // is 3200 x 600 units.
        EXPECT_NEAR(canvas->size().x, c.screen.x / c.expectedScale, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.screen.y / c.expectedScale, 1e-2f);
        // The canvas covers the screen whatever its scale.
        ExpectRect(canvas->rectTransform().pixelRect(), {0, 0}, c.screen, 1e-2f);
    }
}

TEST_F(UiCanvasTest, AnchoredRectanglesFollowTheScreenWhenItChanges) {
    canvas->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    GameObject& o = scene.CreateGameObject("TopRight", canvasTransform());
    RectTransform& topRight = o.AddComponent<RectTransform>();
    // Anchors and pivot are all at the upper-right corner, so the offset of -10 runs from the
    // screen's corner to the rectangle's own. On 800 x 600 the right edge is at 790, and the left
    // edge 100 further in at 690.
    topRight.Set({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    ExpectRect(topRight.pixelRect(), {690, 540}, {790, 590});

    Screen::SetSize(1600, 1200);  // twice the size: twice the scale
    // Offset and size both double: the right edge is 1600 - 20 = 1580 and the left edge 1580 - 200
    // = 1380.
    ExpectRect(topRight.pixelRect(), {1380, 1080}, {1580, 1180});
    // The canvas's own position is the middle of the screen, in pixels, and its local scale
    // carries the scale factor down to its children.
    EXPECT_EQ(Vector2(canvasObject->transform().position()), Vector2(800, 600));
    EXPECT_EQ(canvasObject->transform().localScale, Vector3(2.0f));
}

TEST_F(UiCanvasTest, HigherSortingOrderIsDrawnLaterAndTakesThePointerFirst) {
    GameObject& overlayObject = scene.CreateGameObject("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    // The overlay is a second root canvas. Its order, 5 against 0, decides both who is drawn last
    // and who is asked first for the pointer.
    overlay.sortingOrder = 5;
    canvas->sortingOrder = 0;
    Button& below = MakeControl<Button>("Below", {0, 0}, {100, 100});
    Button& above = MakeControl<Button>("Above", {0, 0}, {100, 100}, &overlayObject.transform());
    int belowClicks = 0, aboveClicks = 0;
    below.onClick.AddListener([&] { ++belowClicks; });
    above.onClick.AddListener([&] { ++aboveClicks; });
    below.GetComponent<Image>()->color = Color(1, 0, 0, 1);
    above.GetComponent<Image>()->color = Color(0, 0, 1, 1);

    DrawList list = Draw();
    // Quads are listed back to front, so index 1 is the one on top. The two colours tell which
    // canvas it came from.
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[1].color, Color(0, 0, 1, 1));
    Tap({50, 50});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    // Lower the overlay under the main canvas: the other button is on top now.
    overlay.sortingOrder = -1;
    // The new order shows in the next draw with no frame in between, so the canvases are sorted
    // when they are drawn and not just once when they are created.
    list = Draw();
    EXPECT_EQ(list.quads[1].color, Color(1, 0, 0, 1));
    Tap({50, 50});
    EXPECT_EQ(belowClicks, 1);
}

// Switching off the object and disabling the component must have the same effect on both paths,
// drawing and raycasting. The canvas is brought back between the two halves so that each is tested
// alone.
TEST_F(UiCanvasTest, InactiveOrDisabledCanvasesAreNeitherDrawnNorHit) {
    Button& b = MakeControl<Button>("Button", {0, 0}, {100, 100});
    EXPECT_EQ(Draw().quads.size(), 1u);
    canvasObject->SetActive(false);
    EXPECT_TRUE(Draw().quads.empty());
    EXPECT_EQ(events->RaycastAt({50, 50}), nullptr);
    canvasObject->SetActive(true);
    canvas->enabled = false;
    EXPECT_TRUE(Draw().quads.empty());
    EXPECT_EQ(events->RaycastAt({50, 50}), nullptr);
    canvas->enabled = true;
    // The button is found again once the canvas is enabled, which shows that the earlier nulls
    // came from the canvas and not from a missed position.
    EXPECT_EQ(events->RaycastAt({50, 50}), &b.gameObject());
}

}  // namespace
}  // namespace engine::ui::test
