// The advanced panels of the draw, move and copy tools on the real editor scene: pressing the active
// button again shows the tool's working plane at once, it stays while the panel is open and after the
// third press closes the panel, and with the draw panel open a stroke in mid-air draws.
#include <gtest/gtest.h>

#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "engine/Screen.h"
#include "support/app/InProcessEditor.h"

namespace app::test {
namespace {

class AdvancedPanelTest : public InProcessEditor {
  protected:
    ActivitySurface* PlaneOf(const std::string& tool) {
        ActivitySurfaces* surfaces = editor->ActivitySurfaces();
        return tool == "DrawButton" ? surfaces->FreeSurface() : surfaces->AxisSurfaceY();
    }
    void Press(const char* button) {
        Click(button);
        Frames(1);
    }
};

TEST_F(AdvancedPanelTest, TheActiveButtonPressedAgainShowsItsPlaneAtOnceAndItStaysOpenOrClosed) {
    struct Case {
        const char* button;
        const char* panel;
    };
    for (const Case& c : {Case{"DrawButton", "AdvancedDrawPanel"}, Case{"MoveButton", "AdvancedMovePanel"},
                          Case{"CopyButton", "AdvancedCopyPanel"}}) {
        SCOPED_TRACE(c.button);
        Press("EreaseButton");
        Press(c.button);
        EXPECT_FALSE(PlaneOf(c.button)->Visible()) << "the first press only selects the tool";
        Press(c.button);
        EXPECT_TRUE(PlaneOf(c.button)->Visible()) << "the panel opens with its plane";
        EXPECT_GT(Scene().Find(c.panel)->GetComponent<engine::ui::RectTransform>()->pixelPosition().x, 0.0f);
        Frames(30);
        EXPECT_TRUE(PlaneOf(c.button)->Visible()) << "and the plane stays while it is open";
        EXPECT_GT(PlaneOf(c.button)->material->color.w, 0.1f) << "faded in";
        Press(c.button);
        EXPECT_TRUE(PlaneOf(c.button)->Visible()) << "closing the panel leaves the plane";
    }
}

TEST_F(AdvancedPanelTest, WithTheDrawPanelOpenAStrokeInMidAirDraws) {
    Press("DrawButton");
    Press("DrawButton");
    // The middle of the screen looks at the centre of the empty build, half way up.
    const engine::Vector2 middle(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    ASSERT_TRUE(editor->BeginAction(middle));
    editor->FinishAction(middle);
    const auto blocks = editor->BlockEditor()->GetActiveBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_GT(blocks.front().Position().y, 0) << "in the air, not on the floor";
}

}  // namespace
}  // namespace app::test
