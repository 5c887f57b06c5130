// The editor panel's layout in a 1280 x 720 window and on an upright phone (750 x 1334): the first-use
// box stands between the top row and the tool bar, every popup fits on the screen, the brush sizes lie
// inside their panel, and the controls that share the screen (the side column, the option buttons, the
// tool bar, the tube tools) never cover one another.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/app/InProcessEditor.h"
#include "support/app/ScreenSizes.h"

namespace app::test {
namespace {

using engine::ui::Rect;

// Each test runs once per ScreenSize listed in the instantiation at the end. The checks compare
// rectangles in screen pixels, with half a pixel of tolerance so that rounding in the layout
// cannot fail them.
class EditorLayout : public InProcessEditor, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    // The size goes in before the base SetUp, so whatever that lays out is already fitted to the
    // tested screen and not to the one an earlier test left.
    void SetUp() override {
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        InProcessEditor::SetUp();
    }
    static Rect RectOf(const char* name) {
        return Named(name)->GetComponent<engine::ui::RectTransform>()->pixelRect();
    }
    // Two rectangles overlap only when they cross by more than half a pixel on both axes, so
    // neighbours that merely touch pass. With a ending at x = 100, a b starting at 99.6 is clear
    // of it, while one starting at 99 overlaps if their heights cross too.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
               b.min.y < a.max.y - 0.5f;
    }
    // Here the tolerance loosens the bounds: inner may stick out by up to half a pixel on each
    // side. On a screen 1280 wide a right edge at 1280.5 passes and one at 1281 fails.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
               inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
    }
    static Rect ScreenRect() {
        return {engine::Vector2(0.0f), engine::Vector2(static_cast<float>(engine::Screen::width()),
                                                       static_cast<float>(engine::Screen::height()))};
    }
    // The active buttons below an object, by name.
    static std::vector<std::string> ButtonsUnder(const char* parent) {
        std::vector<std::string> names;
        engine::Transform& t = Named(parent)->transform();
        // Only direct children are visited, and nothing checks that they are buttons. Under an
        // inactive parent the list comes back empty, since activeInHierarchy needs the ancestors
        // active too.
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i).gameObject().activeInHierarchy())
                names.push_back(t.GetChild(i).gameObject().name);
        return names;
    }
};

TEST_P(EditorLayout, TheFirstUseBoxStandsBetweenTheTopRowAndTheToolBar) {
    // Switched on directly, with a frame run before the box is measured.
    Named("OnBoardingPanel")->SetActive(true);
    Frames(1);
    const Rect box = RectOf("OnBoardingBox");
    EXPECT_TRUE(Inside(box, ScreenRect()));
    for (const std::string& tool : ButtonsUnder("ToolPanelContainer"))
        EXPECT_FALSE(Overlap(box, RectOf(tool.c_str()))) << tool;
    for (const char* top : {"ExitButton", "UndoButton", "RedoButton", "OptionsButton"})
        EXPECT_FALSE(Overlap(box, RectOf(top))) << top;
}

TEST_P(EditorLayout, EveryPopupFitsOnTheScreen) {
    for (const char* popup :
         {"OptionsPanel", "VolumePanel", "SavePanel", "SavePanelNoQuit", "SavePanelExport", "ChangeNamePanel",
          "PrintPanel", "MinecraftPanel", "LeavingEditorPanel", "SaveChangePanel", "MenuPanel",
          "ObjectsPanel", "ObjectsPanelItems", "BrushSizePanel"}) {
        SCOPED_TRACE(popup);
        Named(popup)->transform().localPosition = engine::Vector3(0.0f);  // shown
        Frames(1);
        EXPECT_TRUE(Inside(RectOf(popup), ScreenRect()));
        // Moved far down again, so that the next popup is measured without this one in the middle
        // of the screen.
        Named(popup)->transform().localPosition = engine::Vector3(0.0f, -5000.0f, 0.0f);
    }
}

TEST_P(EditorLayout, TheBrushSizesLieInsideTheirPanel) {
    // No step opens the panel first: only the positions of the buttons relative to the body matter
    // here.
    const Rect body = RectOf("BrushBody");
    for (const char* size : {"BrushSizeOne", "BrushSizeTwo", "BrushSizeThree", "BrushSizeFour",
                             "BrushSizeFive", "BrushSizeSix", "BrushSizeSeven"})
        EXPECT_TRUE(Inside(RectOf(size), body)) << size;
}

TEST_P(EditorLayout, TheControlsSharingTheScreenNeverCoverOneAnother) {
    // Blocks come first because the editor starts there and FreeformButton toggles the mode. The
    // list of controls is built afresh in each pass, as the active ones differ.
    for (bool tubes : {false, true}) {
        SCOPED_TRACE(tubes ? "tubes" : "blocks");
        if (tubes) {
            Click("FreeformButton");
            Frames(3);
        }
        std::vector<std::string> controls = {"ExitButton",    "UndoButton",       "RedoButton",
                                             "OptionsButton", "VolumeMenuButton", "SoundButton",
                                             "FreeformButton"};
        for (const char* parent : {"ToolPanelContainer", "FreeformTools"})
            if (Named(parent)->activeInHierarchy())
                for (const std::string& b : ButtonsUnder(parent)) controls.push_back(b);
        for (const char* option : {"BrushSizeButton", "MenuButton"})
            if (Named(option)->activeInHierarchy()) controls.push_back(option);
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(Inside(RectOf(controls[i].c_str()), ScreenRect())) << controls[i];
            // Starting at i + 1 compares each pair once and never a control with itself; Overlap
            // gives the same answer either way round.
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(controls[i].c_str()), RectOf(controls[j].c_str())))
                    << controls[i] << " and " << controls[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorLayout, ::testing::Values(kLandscape, kPhone), ScreenSizeName);

}  // namespace
}  // namespace app::test
