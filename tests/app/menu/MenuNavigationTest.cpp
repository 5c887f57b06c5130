// The menu's navigation run in process on its packaged scene: the creations-panel flag the closing swipe
// reads follows the panel on and off the screen, a swipe never leaves a creation standing on the root
// menu, "My Creations" opens on the user's own tab whatever tab was left, and the settings' speaker icon
// follows the sound switch.
#include <gtest/gtest.h>

#include "app/menu/CreationPanel.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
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
