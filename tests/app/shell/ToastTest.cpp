// The toast of the menu scene, run in process: it slides in below the top edge, goes after its seconds or
// at once when the user taps elsewhere, offers the file's folder on the desktop, and a message for the
// next scene is shown when that scene starts.
#include <gtest/gtest.h>

#include "app/shell/Toast.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/app/InProcessMenu.h"

namespace app::test {
namespace {

class ToastTest : public InProcessMenu {
  protected:
    Toast& TheToast() { return *Toast::Of(Scene()); }
    // The toast's top edge against the screen's: below it when shown, above it when parked.
    float TopEdge() { return Find("Toast").GetComponent<engine::ui::RectTransform>()->pixelRect().max.y; }
};

TEST_F(ToastTest, ItHangsBelowTheTopEdgeForSecondsAndThenGoes) {
    const float screenTop = static_cast<float>(engine::Screen::height());
    EXPECT_GT(TopEdge() - 1.0f, screenTop) << "parked above the screen";
    Toast::Tell(Scene(), {"Saved", "Castle.stl", Toast::Kind::Done, std::nullopt});
    Frames(20);
    EXPECT_TRUE(TheToast().IsShowing());
    EXPECT_LT(TopEdge(), screenTop);
    EXPECT_EQ(Label("ToastTitle"), "Saved");
    EXPECT_EQ(Label("ToastDetail"), "Castle.stl");
    EXPECT_FALSE(Find("ToastShowInFolderButton").activeSelf()) << "no file, no folder to show";
    Frames(60 * 4);
    EXPECT_FALSE(TheToast().IsShowing());
    EXPECT_GT(TopEdge() - 1.0f, screenTop) << "parked again";
}

TEST_F(ToastTest, ATapElsewhereMakesItGoAtOnce) {
    Toast::Tell(Scene(), {"Saved", "Castle.nbt", Toast::Kind::Done, std::string("/cache/Castle.nbt")});
    Frames(20);
    EXPECT_TRUE(Find("ToastShowInFolderButton").activeSelf()) << "a desktop offers the file's folder";
    engine::Input::FeedMouseMove({20.0f, 20.0f});
    engine::Input::FeedMouseButton(0, true);
    Frames(1);
    engine::Input::FeedMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(TheToast().IsShowing());
}

TEST_F(ToastTest, AMessageForTheNextSceneWaitsForItsToast) {
    Toast::TellNextScene({"Saved", "Castle", Toast::Kind::Done, std::nullopt});
    EXPECT_FALSE(TheToast().IsShowing()) << "not this scene's";
    engine::SceneManager::LoadScene("Menu");
    Frames(20);
    EXPECT_TRUE(TheToast().IsShowing());
    EXPECT_EQ(TheToast().message().detail, "Castle");
}

}  // namespace
}  // namespace app::test
