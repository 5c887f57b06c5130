// Touch pointers in the editor scene: with the setting "ShowPointers" on, a marker follows each finger
// (and the held mouse) over the 3D view and the panel, and goes back off screen when they lift; with it
// off none shows.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "support/app/InProcessEditor.h"

namespace app::test {
namespace {

using engine::TouchPhase;
using engine::Vector2;

class EditorPointersTest : public InProcessEditor {
  protected:
    static Vector2 Marker(const char* name) {
        engine::GameObject* marker = Scene().Find(name);
        if (!marker) {
            ADD_FAILURE() << "the editor has no \"" << name << "\"";
            return Vector2(-1.0f);
        }
        return marker->GetComponent<engine::ui::RectTransform>()->pixelPosition();
    }
    static bool OnScreen(Vector2 p) {
        return p.x >= 0 && p.y >= 0 && p.x <= engine::Screen::width() && p.y <= engine::Screen::height();
    }
    static bool At(Vector2 marker, Vector2 pointer) { return glm::distance(marker, pointer) < 0.01f; }
};

TEST_F(EditorPointersTest, EachFingerAndTheHeldMouseHaveAMarkerWhilePointersAreShown) {
    for (int show : {0, 1}) {
        SCOPED_TRACE(show);
        engine::Settings::SetInt("ShowPointers", show);
        const Vector2 a(400, 300), b(700, 420);
        engine::Input::FeedTouch(0, TouchPhase::Began, a);
        engine::Input::FeedTouch(1, TouchPhase::Began, b);
        Step();
        if (show) {
            EXPECT_TRUE(At(Marker("Crosshair 1"), a));
            EXPECT_TRUE(At(Marker("Crosshair 2"), b));
        } else {
            EXPECT_FALSE(OnScreen(Marker("Crosshair 1")));
            EXPECT_FALSE(OnScreen(Marker("Crosshair 2")));
        }
        engine::Input::FeedTouch(0, TouchPhase::Ended, a);
        engine::Input::FeedTouch(1, TouchPhase::Ended, b);
        Step();
        Step();
        EXPECT_FALSE(OnScreen(Marker("Crosshair 1"))) << "lifted";
        EXPECT_FALSE(OnScreen(Marker("Crosshair 2")));

        // The mouse over the tool bar, held.
        const Vector2 mouse(120, 60);
        engine::Input::FeedMouseMove(mouse);
        engine::Input::FeedMouseButton(0, true);
        Step();
        EXPECT_EQ(OnScreen(Marker("Crosshair 1")), show == 1);
        if (show) {
            EXPECT_TRUE(At(Marker("Crosshair 1"), mouse));
        }
        engine::Input::FeedMouseButton(0, false);
        Step();
        EXPECT_FALSE(OnScreen(Marker("Crosshair 1")));
    }
}

}  // namespace
}  // namespace app::test
