// The editor on a notched phone of the browser's size (390 x 844 with 47 px above and 34 px below kept
// clear): the toast, parked above the bars that moved below the notch, stays out of sight until it is
// told something, and then hangs below the notch.
#include <gtest/gtest.h>

#include "app/shell/Toast.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/app/InProcessEditor.h"

namespace app::test {
namespace {

constexpr float kTopInset = 47;

class NotchedPhone : public InProcessEditor {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(390, 844);
        engine::Screen::SetSafeAreaInsets({kTopInset, 0, 34, 0});
        InProcessEditor::SetUp();
    }
    void TearDown() override {
        InProcessEditor::TearDown();
        engine::Screen::SetSafeAreaInsets({});
    }
    static engine::ui::Rect ToastRect() {
        return Scene().Find("Toast")->GetComponent<engine::ui::RectTransform>()->pixelRect();
    }
};

TEST_F(NotchedPhone, TheToastIsOutOfSightUntilToldAndThenHangsBelowTheNotch) {
    const float screenTop = static_cast<float>(engine::Screen::height());
    EXPECT_GE(ToastRect().min.y, screenTop - 0.5f) << "parked above the screen, not in the notch's inset";
    Toast::Tell(Scene(), {"Saved", "Castle.stl", Toast::Kind::Done, std::nullopt});
    Frames(30);
    EXPECT_LE(ToastRect().max.y, screenTop - kTopInset + 0.5f) << "shown below the notch";
    EXPECT_GT(ToastRect().min.y, 0.0f);
    Frames(60 * 6);
    EXPECT_GE(ToastRect().min.y, screenTop - 0.5f) << "parked again";
}

}  // namespace
}  // namespace app::test
