// The editor's popups along the roads a user takes between them, on the real editor scene: after every
// tap the veil behind popups is shown exactly while a popup is, and each road ends where it should
// ("To Minecraft" from the options takes their place and its back button brings them back; saving
// before sharing closes everything).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/BlockEditor.h"
#include "engine/ui/InputField.h"
#include "support/app/InProcessEditor.h"
#include "support/app/OffscreenRendering.h"

namespace app::test {
namespace {

// Shown() reports popups in this order and the test compares whole vectors, so a step expecting
// several popups must list them in the same order. A popup left out of this list would fail the
// veil check when it opens, because Shown() would be empty while the veil is up.
const std::vector<std::string> kPopups = {
    "OptionsPanel",    "BrushSizePanel",  "SavePanel",          "SavePanelNoQuit", "SavePanelExport",
    "PrintPanel",      "ObjectsPanel",    "ObjectsPanelItems",  "VolumePanel",     "MenuPanel",
    "SaveChangePanel", "ChangeNamePanel", "LeavingEditorPanel", "MinecraftPanel"};

// A tap, or typing into a field ("type FIELD TEXT").
struct Tap {
    std::string tap;
    // The complete list, not a subset: an empty one means that every popup is closed and the veil
    // is gone.
    std::vector<std::string> shownAfter;  // the popups on screen after it
};

// The steps run in order in one editor, so each tap starts from the popups the previous one left.
struct Road {
    const char* what;
    // Puts one block in the build before the first tap; the road that starts with ExitButton uses
    // it and expects the leaving panel.
    bool withBlocks;
    std::vector<Tap> steps;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Road.
// It makes a failure show the road's description instead of raw bytes.
void PrintTo(const Road& r, std::ostream* os) {
    *os << r.what;
}

class PopupFlows : public InProcessEditor, public ::testing::WithParamInterface<Road> {
  protected:
    // Opened once for the whole suite and closed after its last test, because one of the roads
    // saves the creation.
    static void SetUpTestSuite() { OffscreenRendering::Open(); }
    static void TearDownTestSuite() { OffscreenRendering::Close(); }

    // A popup counts as shown by where it stands, as told by Centred, and not by whether its
    // object is active.
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const std::string& popup : kPopups)
            if (Centred(popup.c_str())) shown.push_back(popup);
        return shown;
    }
    // Constructed with the fixture, so it exists before SetUp runs and lasts until after TearDown.
    OffscreenRendering rendering;
};

TEST_P(PopupFlows, TheVeilShowsExactlyWhileAPopupDoesAndTheRoadEndsWhereItShould) {
    const Road& road = GetParam();
    const std::vector<PositionBlock> block = {{ColorCode::Stone, 3, 0, 3}};
    // The span does not own its elements; the named vector keeps the block alive during the call.
    if (road.withBlocks) editor->BlockEditor()->LoadBlocks(std::span<const PositionBlock>(block));
    for (const Tap& step : road.steps) {
        SCOPED_TRACE(step.tap);
        if (step.tap.starts_with("type ")) {
            const std::string rest = step.tap.substr(5);
            // Only the first space splits, so the text may contain spaces itself, but a step needs
            // both parts. For "type SaveExportInputField Castle" the rest is "SaveExportInputField
            // Castle", the space is at 20, and the field gets "Castle".
            const size_t space = rest.find(' ');
            Scene()
                .Find(rest.substr(0, space))
                ->GetComponent<engine::ui::InputField>()
                ->SetText(rest.substr(space + 1));
        } else {
            Click(step.tap.c_str());
        }
        // The popups get three frames to react before they are checked, after typing as well as
        // after a tap.
        Frames(3);
        EXPECT_EQ(Shown(), step.shownAfter);
        // DismissButton is the veil itself, which is why some roads tap it to close a popup.
        // Comparing both sides as booleans catches a veil left behind as well as one that fails to
        // appear.
        EXPECT_EQ(Centred("DismissButton"), !Shown().empty()) << "the veil";
    }
}

// MinecraftBackButton is tried from both entrances, since it has to return to the panel the user
// came from: the options in the first road, the leaving panel in the third. A second tap on
// OptionsButton closes the options. The tests are named Road0 to Road3 by index because the
// descriptions contain spaces and commas, which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(Roads, PopupFlows,
                         ::testing::Values(Road{"options, to Minecraft and back",
                                                false,
                                                {{"OptionsButton", {"OptionsPanel"}},
                                                 {"MinecraftButton", {"MinecraftPanel"}},
                                                 {"MinecraftBackButton", {"OptionsPanel"}},
                                                 {"OptionsButton", {}}}},
                                           Road{
                                               "options, to Minecraft, share an unsaved creation: save first",
                                               false,
                                               {{"OptionsButton", {"OptionsPanel"}},
                                                {"MinecraftButton", {"MinecraftPanel"}},
                                                {"MCBXMButton", {"SavePanelExport"}},
                                                {"type SaveExportInputField Castle", {"SavePanelExport"}},
                                                {"SaveButtonExport", {}}}},
                                           Road{"leaving, to Minecraft and back",
                                                true,
                                                {{"ExitButton", {"LeavingEditorPanel"}},
                                                 {"LeaveMinecraftButton", {"MinecraftPanel"}},
                                                 {"MinecraftBackButton", {"LeavingEditorPanel"}},
                                                 {"DismissButton", {}}}},
                                           Road{"options to each popup",
                                                false,
                                                {{"OptionsButton", {"OptionsPanel"}},
                                                 {"RenameButton", {"ChangeNamePanel"}},
                                                 {"DismissButton", {}},
                                                 {"OptionsButton", {"OptionsPanel"}},
                                                 {"BuildSizeButton", {"VolumePanel"}},
                                                 {"BuildSizeConfirmButton", {}},
                                                 {"OptionsButton", {"OptionsPanel"}},
                                                 {"ThreeDFilesButton", {"PrintPanel"}},
                                                 {"DismissButton", {}},
                                                 {"OptionsButton", {"OptionsPanel"}},
                                                 {"SaveNoQuitButton", {"SavePanelNoQuit"}},
                                                 {"DismissButton", {}}}}),
                         [](const auto& info) { return "Road" + std::to_string(info.index); });

}  // namespace
}  // namespace app::test
