// Finger-sized controls on every screen: each scene of the app is opened in the test process on an
// upright phone (750 x 1334, where 88 pixels are 44 points) and in a 1280 x 720 window, and every active
// control (button, toggle, slider, text field), in its panels whether they are on screen or parked, is
// listed with its size on that screen; each must be at least 88 x 88 pixels. Panels that code switches
// on (the tube tools) are switched on first.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/app/AppTestSupport.h"
#include "support/app/ScreenSizes.h"

namespace app::test {
namespace {

constexpr float kFinger = 88.0f;

struct Screen {
    const char* scene;
    std::vector<const char*> switchOn;  // buttons pressed first, to bring in panels shown by code
};

class TouchTargets : public ::testing::TestWithParam<ScreenSize> {
  protected:
    void SetUp() override {
        UseAppInProcess(folder.Path());
        // Creations to list: the browser's and the AR screen's cells are controls too.
        for (const char* id : {"25-01-01 10-00-00", "25-01-02 10-00-00"})
            WriteCreationFolder(folder.Path() / "data" / "Models" / "Local" / id,
                                {{ColorCode::Stone, 1, 0, 1}}, 16, "Castle");
        engine::Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override { LeaveAppInProcess(folder.Path()); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::SceneManager::Frame(1.0f / 60);
    }
    TempFolder folder;
};

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (const engine::Transform* up = o.transform().parent(); up; up = up->parent())
        path = up->gameObject().name + "/" + path;
    return path;
}

TEST_P(TouchTargets, EveryActiveControlOfEveryScreenIsAtLeastAFingerWide) {
    const std::vector<Screen> screens = {{"Menu", {}}, {"Editor", {"FreeformButton"}}, {"ARViewer", {}}};
    std::ostringstream listing, small;
    int controls = 0;
    for (const Screen& screen : screens) {
        engine::SceneManager::LoadScene(screen.scene);
        Frames(3);
        engine::Scene& scene = *engine::SceneManager::GetActiveScene();
        for (const char* name : screen.switchOn) {
            engine::GameObject* button = scene.Find(name);
            ASSERT_NE(button, nullptr) << name;
            button->GetComponent<engine::ui::Button>()->onClick.Invoke();
        }
        Frames(3);
        for (engine::ui::Selectable* control : scene.FindObjectsOfType<engine::ui::Selectable>()) {
            const engine::GameObject& object = control->gameObject();
            if (!object.activeInHierarchy()) continue;
            const engine::ui::Rect rect = control->rectTransform().pixelRect();
            listing << screen.scene << "  " << std::setw(5) << std::lround(rect.width()) << " x "
                    << std::setw(5) << std::lround(rect.height()) << "  " << PathOf(object) << "\n";
            ++controls;
            if (std::min(rect.width(), rect.height()) < kFinger - 0.01f)
                small << "  " << screen.scene << ": " << PathOf(object) << " is " << rect.width() << " x "
                      << rect.height() << "\n";
        }
    }
    std::cout << "Active controls at " << GetParam().width << "x" << GetParam().height << ":\n"
              << listing.str();
    EXPECT_GT(controls, 100) << "the three scenes were built with their pickers and lists";
    EXPECT_TRUE(small.str().empty()) << "smaller than " << kFinger << " pixels:\n" << small.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargets, ::testing::Values(kPhone, kLandscape), ScreenSizeName);

}  // namespace
}  // namespace app::test
