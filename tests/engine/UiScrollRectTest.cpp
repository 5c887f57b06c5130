#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

// A vertical scroll view: a 200 x 200 viewport at (100, 100) over content 200 wide and 1000 high,
// anchored and pivoted at the viewport's top so that it starts showing its top.
class UiScrollRectTest : public UiTest {
  protected:
    UiScrollRectTest() {
        RectTransform& view = MakeRect("CreationsScrollView", {100, 100}, {200, 200});
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<Mask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        GameObject& c = scene.CreateGameObject("Content", &view.transform());
        content = &c.AddComponent<RectTransform>();
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 v) { reported.push_back(v); });
    }
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        TouchDown(from);
        for (int i = 1; i <= steps; ++i) TouchMove(glm::mix(from, to, static_cast<float>(i) / steps));
        TouchUp(to);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> reported;
};

TEST_F(UiScrollRectTest, NormalizedPositionGoesFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "showing the top";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f) << "the bottom shows: content moved up";
    ExpectRect(content->pixelRect(), {100, 100}, {300, 1100});
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);

    // Content smaller than the view reads as 0 or 1 depending on which side it sticks out.
    content->SetSizeDelta({0, 100});
    content->SetAnchoredPosition({0, 0});
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(UiScrollRectTest, DraggingMovesTheContentWithThePointer) {
    scroll->inertia = false;
    Drag({200, 150}, {200, 270});
    // The first step (30 pixels, past the 10-pixel threshold) starts the drag; the content follows
    // the pointer from there.
    EXPECT_NEAR(content->anchoredPosition().y, 120.0f - 30.0f, 1e-3f);
    EXPECT_FALSE(reported.empty());
}

TEST_F(UiScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    Drag({200, 250}, {200, 120});  // pull down past the top
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    for (int i = 0; i < 8; ++i) Drag({200, 110}, {200, 290});
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f) << "never past the bottom";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(UiScrollRectTest, ElasticContentSpringsBackAfterRelease) {
    scroll->inertia = false;
    Drag({200, 250}, {200, 150});  // 100 pixels down past the top edge
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -90.0f) << "pulling past the edge meets resistance";
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(UiScrollRectTest, AFlickGlidesOnAndSlowsDown) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->SetVerticalNormalizedPosition(0.5f);
    Drag({200, 120}, {200, 220}, 5);
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    Frames(10);
    EXPECT_GT(content->anchoredPosition().y, released + 10.0f);
    Frames(600);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    const float rest = content->anchoredPosition().y;
    Frames(10);
    EXPECT_EQ(content->anchoredPosition().y, rest);
}

TEST_F(UiScrollRectTest, TappingACellClicksItButDraggingOverItScrolls) {
    int clicks = 0;
    Button& cell = MakeControl<Button>("Cellbutton", {0, 850}, {200, 100}, &content->transform());
    cell.onClick.AddListener([&] { ++clicks; });
    // The cell lies 50..150 units below the content's top: y 150..250 on screen.
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    Drag({200, 200}, {200, 280});
    EXPECT_EQ(clicks, 1) << "the drag took the press from the cell";
    EXPECT_GT(content->anchoredPosition().y, 0.0f);

    // A small wobble under the drag threshold is still a tap.
    TouchDown({200, 240});
    TouchMove({203, 244});
    TouchUp({203, 244});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiScrollRectTest, TheWheelScrolls) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Input::FeedMouseMove({200, 200});
    Input::FeedWheel(-2.0f);  // towards the user: further down the list
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 2.0f * scroll->scrollSensitivity, 1e-3f);
    Input::FeedWheel(10.0f);
    Frame();
    EXPECT_EQ(content->anchoredPosition().y, 0.0f) << "clamped at the top";
}

TEST_F(UiScrollRectTest, ADragAnywhereInAHiddenMaskViewScrollsAndGlidesOn) {
    // As a picker is authored: the view's graphic only masks, and headings and the blanks that fill a
    // row take no taps of their own.
    scroll->GetComponent<Mask>()->showMaskGraphic = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Text& heading =
        MakeRect("Heading", {0, 950}, {200, 50}, &content->transform()).gameObject().AddComponent<Text>();
    heading.text = "Heading";
    heading.raycastTarget = false;
    MakeRect("Blank", {100, 850}, {100, 100}, &content->transform())
        .gameObject()
        .AddComponent<Image>()
        .raycastTarget = false;
    struct Start {
        const char* on;
        Vector2 at;
    };
    for (const Start& start :
         {Start{"the heading", {200, 275}}, Start{"a blank", {250, 200}}, Start{"the margin", {120, 200}}}) {
        SCOPED_TRACE(start.on);
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
        Drag(start.at, start.at + Vector2(0, 60), 4);
        const float released = content->anchoredPosition().y;
        EXPECT_GT(released, 20.0f) << "the content followed the finger";
        Frames(10);
        EXPECT_GT(content->anchoredPosition().y, released + 5.0f) << "and glides on after it lifts";
    }
}

TEST_F(UiScrollRectTest, TheWheelOverAPopupInFrontReachesNothingBehindIt) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    MakeControl<Image>("Popup", {150, 150}, {100, 100});
    Input::FeedMouseMove({200, 200});
    Input::FeedWheel(-2.0f);
    Frame();
    EXPECT_EQ(content->anchoredPosition().y, 0.0f) << "the popup is in front";
    Input::FeedMouseMove({120, 280});
    Input::FeedWheel(-2.0f);
    Frame();
    EXPECT_GT(content->anchoredPosition().y, 0.0f) << "beside the popup the view scrolls";
}

TEST_F(UiScrollRectTest, CellsAreClippedToTheViewport) {
    MakeControl<Button>("Inside", {0, 900}, {200, 100}, &content->transform());
    MakeControl<Button>("Below", {0, 0}, {200, 100}, &content->transform());
    const DrawList list = Draw();
    // The viewport's own image, then the visible cell; the cell far below is left out.
    ASSERT_EQ(list.quads.size(), 2u);
    ASSERT_TRUE(list.quads[1].clip);
    EXPECT_EQ(list.quads[1].clip->min, Vector2(100, 100));
    EXPECT_EQ(list.quads[1].clip->max, Vector2(300, 300));
    EXPECT_FALSE(list.quads[0].clip) << "the mask's own graphic is not clipped by itself";
}

}  // namespace
}  // namespace engine::ui::test
