// Tubes mode on the real editor scene: the tube panel takes the block tools' place (tool bar, brush and
// block picker buttons go), the banner names the mode rather than the tube's colour, every shape button
// shows its shape whether picked or not, and blocks and tubes keep a kind each across visits.
#include <gtest/gtest.h>

#include <set>

#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "engine/ui/Image.h"
#include "support/app/InProcessEditor.h"

namespace app::test {
namespace {

class TubesModeTest : public InProcessEditor {
  protected:
    static bool Shown(const char* name) { return Named(name)->activeInHierarchy(); }
    static std::string Text(const char* key) { return Utilities::Language()->GetString(key); }
};

TEST_F(TubesModeTest, TheTubePanelTakesTheBlockToolsPlaceAndTheBannerNamesTheMode) {
    Click("FreeformButton");
    Frames(3);  // the tube panel starts and picks its first colour
    EXPECT_TRUE(Shown("FreeformTools"));
    for (const char* blockTool : {"ToolPanelContainer", "BrushSizeButton", "MenuButton"})
        EXPECT_FALSE(Shown(blockTool)) << blockTool << " does not apply to tubes";
    EXPECT_TRUE(Shown("InfoTextPanel"));
    EXPECT_EQ(Label("InfoText"), Text("freeform_title"));

    Click("FreeformButton");
    Frames(3);
    for (const char* blockTool : {"ToolPanelContainer", "BrushSizeButton", "MenuButton"})
        EXPECT_TRUE(Shown(blockTool)) << blockTool << " is back";
    EXPECT_FALSE(Shown("FreeformTools"));
}

TEST_F(TubesModeTest, EveryShapeButtonShowsItsShapeWhetherPickedOrNot) {
    Click("FreeformButton");
    Frames(3);
    Click("StarButton");
    Frames(1);
    std::set<std::string> icons;
    for (const char* shape : {"CircleButton", "SquareButton", "HexagonButton", "StarButton", "HeartButton"}) {
        SCOPED_TRACE(shape);
        engine::Transform* icon = Named(shape)->transform().Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->gameObject().activeInHierarchy());
        const auto* image = icon->gameObject().GetComponent<engine::ui::Image>();
        ASSERT_TRUE(image->sprite.texture) << "not a blank face";
        icons.insert(image->sprite.name);
    }
    EXPECT_EQ(icons.size(), 5u) << "each its own";
}

TEST_F(TubesModeTest, BlocksAndTubesKeepAKindEach) {
    editor->SelectedColorCode = ColorCode::Glass;
    Frames(1);
    Click("FreeformButton");
    Frames(3);
    EXPECT_EQ(editor->SelectedColorCode, ColorCode::ConcreteRed) << "the tube panel's first colour";
    Click("ColorNine");
    Frames(1);
    EXPECT_EQ(editor->SelectedColorCode, ColorCode::ConcreteBlue);
    Click("FreeformButton");
    Frames(2);
    EXPECT_EQ(editor->SelectedColorCode, ColorCode::Glass) << "the block chosen before the tubes";
    Click("FreeformButton");
    Frames(2);
    EXPECT_EQ(editor->SelectedColorCode, ColorCode::ConcreteBlue) << "the tube colour chosen last time";
}

}  // namespace
}  // namespace app::test
