/*
 * Drives a slider with simulated touches and direct setter calls, then checks the value, the
 * change notifications and the places where the fill and handle end up. The fixture builds the
 * slider with its two child areas and records every notification in a list, so a test can check
 * how often a change was reported as well as the final value. Positions are in screen units: with
 * the default range of 0 to 1, x = 100 + 200 * value.
 */
#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/Slider.h"

namespace engine::ui::test {
namespace {

// A 200-unit slider from x = 100 to 300, with a fill area and a 20-unit handle in a slide area that
// spans the same length.
class UiSliderTest : public UiTest {
  protected:
    UiSliderTest() {
        slider = &MakeControl<Slider>("BrushSlider", {100, 100}, {200, 20});
        RectTransform& fillArea = MakeRect("Fill Area", {0, 0}, {200, 20}, &slider->transform());
        GameObject& fill = scene.CreateGameObject("Fill", &fillArea.transform());
        slider->fillRect = &fill.AddComponent<RectTransform>();
        // The fill has no width of its own, so its anchors alone decide its extent. The handle
        // below keeps a fixed 20 units, centred on its anchor.
        slider->fillRect->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        RectTransform& slideArea = MakeRect("Handle Slide Area", {0, 0}, {200, 20}, &slider->transform());
        GameObject& handle = scene.CreateGameObject("Handle", &slideArea.transform());
        slider->handleRect = &handle.AddComponent<RectTransform>();
        slider->handleRect->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
        handle.AddComponent<Image>();
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(UiSliderTest, DraggingSetsTheValueInWholeNumbers) {
    slider->SetMinValue(1);
    slider->SetMaxValue(9);
    slider->SetWholeNumbers(true);
    // Drops whatever the range setters reported, so that the list holds only changes made by the
    // touches.
    changes.clear();
    TouchDown({150, 110});  // a quarter along: 1 + 8 * 0.25
    EXPECT_EQ(slider->value(), 3.0f);
    TouchMove({238, 110});  // 0.69 along gives 6.52, rounded to 7
    EXPECT_EQ(slider->value(), 7.0f);
    TouchMove({239, 110});  // still 7: no new notification
    TouchMove({900, 110});  // past the end
    EXPECT_EQ(slider->value(), 9.0f);
    TouchUp({900, 110});
    EXPECT_EQ(changes, (std::vector<float>{3, 7, 9}));
}

TEST_F(UiSliderTest, TheFillAndHandleFollowTheValue) {
    slider->SetValue(0.25f);
    EXPECT_EQ(slider->fillRect->anchorMax().x, 0.25f);
    ExpectRect(slider->fillRect->pixelRect(), {100, 100}, {150, 120});
    ExpectRect(slider->handleRect->pixelRect(), {140, 100}, {160, 120});
    slider->SetValue(4.0f);
    // At 1 the handle is centred on x = 300, so half of it hangs over the end.
    EXPECT_EQ(slider->value(), 1.0f) << "values are clamped to the range";
    ExpectRect(slider->handleRect->pixelRect(), {290, 100}, {310, 120});
}

TEST_F(UiSliderTest, GrabbingTheHandleKeepsTheValueUntilItMoves) {
    slider->SetValue(0.5f);  // handle centre at x = 200
    changes.clear();
    // The press is 5 units right of the handle's centre and that offset is kept: at 225 the centre
    // is at 220, which is 0.6. Without it the value would be 0.625.
    TouchDown({205, 110});
    EXPECT_EQ(slider->value(), 0.5f) << "no jump when the handle itself is pressed";
    TouchMove({225, 110});  // 20 units right: +0.1
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    TouchUp({225, 110});
}

TEST_F(UiSliderTest, ReversedSlidersCountFromTheOtherEnd) {
    slider->direction = Slider::Direction::RightToLeft;
    // x = 150 is a quarter from the left, so three quarters from the right end where this
    // direction starts counting.
    TouchDown({150, 110});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    EXPECT_EQ(slider->fillRect->anchorMin().x, 0.25f);
    EXPECT_EQ(slider->fillRect->anchorMax().x, 1.0f);
    TouchUp({150, 110});
}

TEST_F(UiSliderTest, ADisabledSliderIgnoresDrags) {
    slider->SetInteractable(false);
    TouchDown({250, 110});
    TouchMove({280, 110});
    TouchUp({280, 110});
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(UiSliderTest, SlidersDragWithoutAThreshold) {
    TouchDown({100, 110});
    TouchMove({102, 110});  // 2 pixels: a scroll view would still wait
    EXPECT_NEAR(slider->value(), 0.01f, 1e-5f);
    TouchUp({102, 110});
}

}  // namespace
}  // namespace engine::ui::test
