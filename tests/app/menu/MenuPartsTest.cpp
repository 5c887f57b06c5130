// The menu's rules that need no scene: the orbit of the start screen's camera, the rating prompt's
// starts and visits, the pulse of the attention icons, the scale indicator, the closing swipe and the
// browser's grid.
#include <gtest/gtest.h>

#include <cmath>

#include "app/browser/GridContentScript.h"
#include "app/decorations/AttentionIcon.h"
#include "app/decorations/ScaleIndicator.h"
#include "app/menu/Menu.h"
#include "app/menu/MenuCamera.h"
#include "app/menu/SwipeControl.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The first check fixes the speed at 10 degrees a second. The limit is strict: 359 plus 1 is
// exactly 360 and stays, while 359.5 plus 1 is past it.
TEST(MenuCamera, TheOrbitStartsOverAtZeroOncePast360) {
    EXPECT_FLOAT_EQ(app::MenuCamera::Advance(0.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(app::MenuCamera::Advance(359.0f, 0.1f), 360.0f) << "360 itself is kept";
    EXPECT_FLOAT_EQ(app::MenuCamera::Advance(359.5f, 0.1f), 0.0f) << "not the remainder 0.5";
}

TEST(MenuCamera, ADragAcrossTheWholeScreenTurnsBy200DegreesTheOtherWay) {
    // The full width takes off 200 degrees, 180 - 200 = -20, and the result is not wrapped into 0
    // to 360. A drag of -64 is a twentieth of the width, so it adds 10.
    EXPECT_FLOAT_EQ(app::MenuCamera::Drag(180.0f, 1280.0f, 1280.0f), -20.0f);
    EXPECT_FLOAT_EQ(app::MenuCamera::Drag(180.0f, -64.0f, 1280.0f), 190.0f);
}

TEST(MenuCamera, TheCameraCirclesTwentyDegreesAboveAPointBelowTheHolder) {
    const Vector3 holder(10.0f, 50.0f, -4.0f);
    // At 1280 by 720 this is 350, which puts the camera about 329 out from the target and 120
    // above it.
    const float r = (1280.0f + 720.0f) * 0.35f * 0.5f;
    // rotation 0 and manual 70: angle 0, so the camera stands along +x.
    const Vector3 at = app::MenuCamera::Position(holder, 0.0f, 70.0f, 1280.0f, 720.0f);
    const Vector3 target = app::MenuCamera::Target(holder);
    EXPECT_FLOAT_EQ(target.y, 20.0f);
    EXPECT_NEAR(at.x - target.x, r * std::cos(glm::radians(20.0f)), 1e-3);
    EXPECT_NEAR(at.y - target.y, r * std::sin(glm::radians(20.0f)), 1e-3);
    EXPECT_NEAR(at.z - target.z, 0.0f, 1e-3);
    // A quarter turn further on, the same horizontal distance lies along +z.
    const Vector3 quarter = app::MenuCamera::Position(holder, 90.0f, 70.0f, 1280.0f, 720.0f);
    EXPECT_NEAR(quarter.z - target.z, r * std::cos(glm::radians(20.0f)), 1e-3);
}

TEST(MenuRating, ThePromptComesOnTheFourthAndTwelfthStartAndTheSeventeenthAndFortySecondVisit) {
    struct Case {
        int starts, visits;
        bool rated, asks;
    };
    // Either count is enough by itself: 4 starts ask at visit 6, and visit 17 asks at 5 starts.
    // The last row matches on both counts and still stays silent, because the user has already
    // rated.
    for (const Case& c : std::vector<Case>{{1, 1, false, false},
                                           {4, 6, false, true},
                                           {12, 30, false, true},
                                           {5, 17, false, true},
                                           {5, 42, false, true},
                                           {5, 18, false, false},
                                           {13, 41, false, false},
                                           {4, 17, true, false}})
        EXPECT_EQ(Menu::ShouldAskForRating(c.starts, c.visits, c.rated), c.asks)
            << c.starts << " " << c.visits;
}

TEST(AttentionIcon, PulsesFromOneToAQuarterMoreAndRests) {
    EXPECT_FLOAT_EQ(AttentionIcon::ScaleAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(AttentionIcon::ScaleAt(std::acos(0.0f) / 5.0f), 1.25f);  // sin 5t = 1
    // 5 * 0.9 = 4.5 radians, where the sine is about -0.98; without the floor the scale would drop
    // to about 0.76.
    EXPECT_FLOAT_EQ(AttentionIcon::ScaleAt(0.9f), 1.0f) << "rest while the sine is negative";
}

TEST(ScaleIndicator, SixteenCellsGiveThreeFortieths) {
    // 2 / 16 * 0.6 = 0.075; twice the cells halve it.
    EXPECT_FLOAT_EQ(ScaleIndicator::ScaleFor(16), 0.075f);
    EXPECT_FLOAT_EQ(ScaleIndicator::ScaleFor(32), 2.0f / 32.0f * 0.59999996f);
}

TEST(SwipeControl, OnlyALongMostlyRightwardSwipeCloses) {
    struct Case {
        Vector2 from, to;
        bool closes;
    };
    // The sideways distance has to exceed 120: 100 is too short, 121 is enough. The fourth row
    // covers 150 to the right but 300 upwards, so its direction rules it out.
    for (const Case& c : std::vector<Case>{{{100, 300}, {300, 320}, true},
                                           {{100, 300}, {200, 300}, false},  // short
                                           {{300, 300}, {100, 300}, false},  // leftwards
                                           {{100, 100}, {250, 400}, false},  // mostly upwards
                                           {{100, 300}, {221, 300}, true}})  // just past the distance
        EXPECT_EQ(SwipeControl::IsCloseSwipe(c.from, c.to, 120.0f), c.closes) << c.to.x << " " << c.to.y;
}

TEST(GridContentScript, TwoColumnsOfFourToThreeCells) {
    const Vector2 cell = GridContentScript::CellSize(1280.0f);
    // Two cells of 625 take 1250 of the 1280, and 625 * 3 / 4 gives the height.
    EXPECT_FLOAT_EQ(cell.x, 625.0f);
    EXPECT_FLOAT_EQ(cell.y, 468.75f);
}

}  // namespace
