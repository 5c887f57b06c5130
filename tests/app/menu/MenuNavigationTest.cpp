// The menu's navigation run in process on its packaged scene: the creations-panel flag the closing swipe
// reads follows the panel on and off the screen, a swipe never leaves a creation standing on the root
// menu, "My Creations" opens on the user's own tab whatever tab was left, the settings' speaker icon
// follows the sound switch; and the framing: the demo rises with the root menu and stays whole on screen,
// the detail panel's creation stands between its bars, and no cloud comes between a creation and the
// camera, at a landscape and a phone's portrait size.
#include <gtest/gtest.h>

#include "app/menu/CreationPanel.h"
#include "app/menu/MenuCamera.h"
#include "app/shell/Toast.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "support/app/InProcessMenu.h"
#include "support/app/MenuTestSupport.h"

namespace app::test {
namespace {

constexpr const char* kCastle = "20-01-01 10-00-00";

class MenuNavigationTest : public InProcessMenu {
  protected:
    void BeforeTheMenuStarts() override { AddCreation(folder, "Castle", kCastle); }
    bool GalleryShown() { return Find("Gallery Creation").activeInHierarchy(); }
    bool RootMenuItemsShown() { return Find("ButtonContainer").activeSelf(); }
    // A long swipe to the right across the middle of the screen.
    void LongRightSwipe() {
        const float w = static_cast<float>(engine::Screen::width()),
                    h = static_cast<float>(engine::Screen::height());
        Swipe({0.2f * w, 0.5f * h}, {0.8f * w, 0.5f * h});
        Frames(20);
    }
};

TEST_F(MenuNavigationTest, TheCreationsPanelFlagIsTrueExactlyWhileThatPanelIsShown) {
    struct Step {
        std::string tap;
        bool listOpen;
    };
    Tap("StartButton", 20);
    for (const Step& step : std::vector<Step>{{"BrowseCreationsButton", true},
                                              {std::string("Cellbutton") + kCastle, false},
                                              {"BackButtonCreationPanel", true},
                                              {"BackButtonMakingPanel", false},
                                              {"InspirationButton", true},
                                              {"BackButtonMakingPanel", false}}) {
        Tap(step.tap, 20);
        EXPECT_EQ(menu->creationListOpen, step.listOpen) << "after " << step.tap;
    }
}

TEST_F(MenuNavigationTest, ALongRightSwipeOverADetailPanelLeavesItAndStrandsNoCreation) {
    Tap("StartButton", 20);
    Tap("BrowseCreationsButton", 20);
    Tap(std::string("Cellbutton") + kCastle, 20);
    ASSERT_TRUE(GalleryShown());
    LongRightSwipe();
    EXPECT_TRUE(GalleryShown()) << "the detail panel stays with its creation";
    EXPECT_FALSE(RootMenuItemsShown()) << "no root menu under the detail panel";

    // Back in the list, the same swipe closes it: the root menu with the demo alone.
    Tap("BackButtonCreationPanel", 20);
    LongRightSwipe();
    EXPECT_TRUE(RootMenuItemsShown());
    EXPECT_FALSE(GalleryShown()) << "no creation of the detail panel on the root menu";
    EXPECT_FALSE(menu->creationListOpen);
}

TEST_F(MenuNavigationTest, MyCreationsOpensOnTheUsersOwnTabAfterInspiration) {
    Tap("StartButton", 20);
    Tap("InspirationButton", 20);
    ASSERT_TRUE(Find("FeaturedCreationsContent").activeSelf());
    Tap("BackButtonMakingPanel", 20);
    Tap("BrowseCreationsButton", 20);
    EXPECT_TRUE(Find("UserCreationsContent").activeSelf());
    EXPECT_FALSE(Find("FeaturedCreationsContent").activeSelf());
    const auto* scroll = Find("MakingsScrollView").GetComponent<engine::ui::ScrollRect>();
    EXPECT_EQ(scroll->content, Find("UserCreationsContent").GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(Label("MyCreationsTitle"), "1 Creation");
}

// The demo follows the root menu at half its speed on screen: from its place on the start screen it rises
// half as many pixels as the root menu did (taken to world units at the orbit's distance).
TEST_F(MenuNavigationTest, TheDemoRisesHalfAsFarAsTheRootMenu) {
    const float start = Find("Demo Holder").transform().position().y;
    Frames(10);
    EXPECT_FLOAT_EQ(Find("Demo Holder").transform().position().y, start) << "still on the start screen";
    Tap("StartButton", 30);
    const float pixelsPerUnit = Find("Canvas").transform().lossyScale().y;
    const float risen = 360.0f * pixelsPerUnit;  // the root menu's rise in the scene's animation, on screen
    const float unitsPerPixel = app::MenuCamera::UnitsPerPixel(
        static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 60.0f);
    EXPECT_NEAR(Find("Demo Holder").transform().position().y - start, 0.5f * risen * unitsPerPixel, 0.01f);
}

// Whatever the demo, its whole build cube stays on screen once the root menu has risen and lifted it: a
// tall demo is not cut off at the top, at a landscape or a phone's portrait size.
class MenuFramingTest : public InProcessMenu, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void BeforeTheMenuStarts() override { engine::Screen::SetSize(GetParam().first, GetParam().second); }
};

TEST_P(MenuFramingTest, TheDemosBuildCubeStaysOnScreenAboveTheRootMenu) {
    Tap("StartButton", 30);
    for (float turn = 0.0f; turn < 360.0f; turn += 45.0f) {
        menu->manualRotationY = turn;  // every side of the orbit
        Frames(1);
        const engine::Transform& cube = Find("Demo Creation").transform();
        float top = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 local(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                        corner & 4 ? 1.0f : -1.0f);
            top = std::max(top, engine::Camera::main()->WorldToScreenPoint(cube.TransformPoint(local)).y);
        }
        EXPECT_LT(top, static_cast<float>(engine::Screen::height())) << "turned by " << turn;
    }
}

// The detail panel's creation stands whole between the panel's title bar and its buttons, its showcase's
// ground included, whichever way the orbit has turned it.
TEST_P(MenuFramingTest, TheDetailPanelsCreationStandsBetweenItsBars) {
    AddCreation(folder, "Pagoda", kCastle);
    menu->UpdateCreationsScrollView();
    Tap("StartButton", 20);
    Tap("BrowseCreationsButton", 20);
    Tap(std::string("Cellbutton") + kCastle, 30);
    const float scale = Find("Canvas").transform().lossyScale().y;
    const float buttonsTop =
        Find("CreationButtonsPanel").GetComponent<engine::ui::RectTransform>()->sizeDelta().y * scale;
    const float barBottom =
        static_cast<float>(engine::Screen::height()) -
        Find("CreationNavigationPanel").GetComponent<engine::ui::RectTransform>()->sizeDelta().y * scale;
    for (float turn = 0.0f; turn < 360.0f; turn += 45.0f) {
        menu->manualRotationY = turn;
        Frames(1);
        const engine::Transform& cube = Find("Gallery Creation").transform();
        float top = -1e9f, bottom = 1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            // The build cube, and below it the showcase's ground of one layer.
            const engine::Vector3 local(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.1f,
                                        corner & 4 ? 1.0f : -1.0f);
            const float y = engine::Camera::main()->WorldToScreenPoint(cube.TransformPoint(local)).y;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
        EXPECT_GT(bottom, buttonsTop) << "turned by " << turn;
        EXPECT_LT(top, barBottom) << "turned by " << turn;
    }
}

// No cloud comes nearer the demo than the camera circles: none passes through a creation or between it
// and the camera.
TEST_P(MenuFramingTest, EveryCloudStaysFartherOutThanTheCamera) {
    const float orbit = app::MenuCamera::OrbitRadius(static_cast<float>(engine::Screen::width()),
                                                     static_cast<float>(engine::Screen::height()));
    const engine::Vector3 holder = Find("Model Holder").transform().position();
    for (int second = 0; second < 6; ++second) {
        Frames(30, 1.0f);  // the clouds drift a degree a second
        const engine::Transform& ring = Find("Clouds").transform();
        int clouds = 0;
        for (int i = 0; i < ring.childCount(); ++i) {
            const engine::GameObject& cloud = ring.GetChild(i).gameObject();
            if (cloud.name != "Cloud") continue;
            ++clouds;
            const engine::Vector3 extent = cloud.transform().lossyScale() * 0.5f;
            const float reach = glm::length(cloud.transform().position() - holder) - glm::length(extent);
            EXPECT_GT(reach, orbit) << "cloud " << i;
        }
        EXPECT_EQ(clouds, 22);
    }
}

// A toast after an import (or an export on the detail panel) hangs below the title bar, on screen, and
// leaves the bar's corner buttons free to tap.
TEST_P(MenuFramingTest, TheToastHangsBelowTheTitleBarsButtons) {
    Tap("StartButton", 20);
    Tap("BrowseCreationsButton", 20);
    Toast::Tell(Scene(), {"Imported", "A long creation name.vox", Toast::Kind::Done, "/cache/x.vox"});
    Frames(20);
    const auto pixels = [](const std::string& name) {
        return Find(name).GetComponent<engine::ui::RectTransform>()->pixelRect();
    };
    const engine::ui::Rect toast = pixels("Toast");
    EXPECT_LT(toast.max.y, pixels("MakingsNavigationPanel").min.y);
    EXPECT_GE(toast.min.x, 0.0f);
    EXPECT_LE(toast.max.x, static_cast<float>(engine::Screen::width()));
    for (const char* corner : {"BackButtonMakingPanel", "ImportButton", "NewCreationButtonMakingsPanel"})
        EXPECT_FALSE(engine::ui::Intersect(toast, pixels(corner))) << corner;
}

INSTANTIATE_TEST_SUITE_P(BothSizes, MenuFramingTest,
                         ::testing::Values(std::pair<int, int>(1280, 720), std::pair<int, int>(750, 1334)));

class MenuSpeakerTest : public InProcessMenu {
  protected:
    void BeforeTheMenuStarts() override { engine::Settings::SetInt(Menu::kPlaySoundsKey, 0); }
    std::string Speaker() { return Find("SoundButtonImage").GetComponent<engine::ui::Image>()->sprite.name; }
};

TEST_F(MenuSpeakerTest, TheSpeakerIconFollowsTheSoundSwitch) {
    EXPECT_EQ(Speaker(), "Minecraft/Sound_off") << "sounds were off when the menu woke";
    auto* toggle = Find("ToggleSound").GetComponent<engine::ui::Toggle>();
    for (const bool on : {true, false, true}) {
        toggle->SetIsOn(on);
        Frames(1);
        EXPECT_EQ(engine::Settings::GetInt(Menu::kPlaySoundsKey, -1), on ? 1 : 0);
        EXPECT_EQ(Speaker(), on ? "Minecraft/Sound_on" : "Minecraft/Sound_off");
    }
}

}  // namespace
}  // namespace app::test
