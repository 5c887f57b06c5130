// The whole app, run headless from the built executable: the editor panel's document controls as a user
// taps them (the cube brush, save, rename, save as, the build size with undo and redo, leaving with and
// without changes), checked in the data folder the app writes and in the labels it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <set>

#include "storage/Database.h"
#include "support/Files.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

using engine::Vector3;

constexpr int kWidth = 1280, kHeight = 720;

// A press on the middle of the floor of the new build.
std::string PressTheFloor() {
    const std::string at = ScriptPosition(NewBuildScreenOf(Vector3(8.5f, 0, 8.5f), kWidth, kHeight));
    return "mouse down " + at + "\nframes 1\nmouse up " + at + "\nframes 4\n";
}

// Whether the blocks fill their bounding box: a cube brush's mark does, a sphere's does not.
bool FillsItsBox(const std::vector<PositionBlock>& blocks) {
    std::array<int, 3> low{INT_MAX, INT_MAX, INT_MAX}, high{INT_MIN, INT_MIN, INT_MIN};
    for (const PositionBlock& b : blocks) {
        const std::array<int, 3> p{b.Position().x, b.Position().y, b.Position().z};
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
    }
    size_t box = 1;
    for (int axis = 0; axis < 3; ++axis) box *= static_cast<size_t>(high[axis] - low[axis] + 1);
    return box == blocks.size();
}

TEST(EditorPanelDocument, CubeBrushSaveRenameSaveAsResizeAndLeaveWithChanges) {
    TempFolder dir;
    std::string script = kIntoTheEditor;
    script += Tap("BrushSizeButton") + Tap("CubeTab") + Tap("BrushSizeThree");
    // The dismiss button behind the brush panel, beside it.
    script += "mouse down 1100 400\nframes 1\nmouse up 1100 400\nframes 3\n";
    script += PressTheFloor();
    script += Tap("OptionsButton") + Tap("SaveNoQuitButton") + TypeInto("SaveNoQuitInputField", "Castle");
    script += Tap("SaveButtonNoQuit");
    script += Tap("OptionsButton") + Tap("RenameButton") + TypeInto("ChangeNameInputField", "Keep", 6);
    script += Tap("ChangeNameButton") + "texts " + (dir / "renamed.jsonl").string() + "\n";
    script += Tap("OptionsButton") + Tap("SaveNoQuitButton") + Tap("SaveAsButtonNoQuit");
    // 16 + 1 + 1 - 1 on the panel, confirmed as one step: undo goes back to 16, redo to 17.
    script += Tap("OptionsButton") + Tap("BuildSizeButton") + Tap("BuildSizePlusButton") +
              Tap("BuildSizePlusButton") + Tap("BuildSizeMinusButton") + Tap("BuildSizeConfirmButton");
    script += "texts " + (dir / "resized.jsonl").string() + "\n" + Tap("UndoButton");
    script += "texts " + (dir / "undone.jsonl").string() + "\n" + Tap("RedoButton");
    script += "texts " + (dir / "redone.jsonl").string() + "\n";
    // Changed since the save: leaving asks, and not saving goes back to the menu.
    script += Tap("ExitButton") + Tap("LeaveQuitButton") + Tap("ChangesDiscardButton", 20);
    script += Tap("StartButton", 20) + Tap("NewCreationButton", 6);
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");  // past the first-use pages
    const RunResult run = RunAppScript(dir.Path(), script, kWidth, kHeight);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::vector<SavedCreation> saved = SavedCreations(dir.Path());
    ASSERT_EQ(saved.size(), 2u) << "a save, then a save as";
    EXPECT_EQ(saved[0].name, "Castle");
    EXPECT_EQ(saved[1].name, "Keep");
    for (const SavedCreation& creation : saved) {
        EXPECT_EQ(creation.size, 16) << "the resize came after the saves and was not saved";
        ASSERT_GT(creation.blocks.size(), 1u);
        EXPECT_TRUE(FillsItsBox(creation.blocks)) << "the cube tab's brush stamps a box";
        EXPECT_EQ(creation.blocks.size(), saved[0].blocks.size());
    }
    const auto label = [&](const char* file, const char* object) {
        const std::string texts = ReadText(dir / file);
        const std::string key = std::string("{\"object\":\"") + object + "\",\"text\":\"";
        const size_t at = texts.find(key);
        return at == std::string::npos
                   ? std::string("none")
                   : texts.substr(at + key.size(), texts.find('"', at + key.size()) - at - key.size());
    };
    EXPECT_EQ(label("renamed.jsonl", "EditorNameText"), "Keep");
    EXPECT_EQ(label("resized.jsonl", "SetSizeText"), "17");
    EXPECT_EQ(label("undone.jsonl", "SetSizeText"), "16");
    EXPECT_EQ(label("redone.jsonl", "SetSizeText"), "17");
}

TEST(EditorPanelDocument, LeavingWithoutChangesAsksNothing) {
    TempFolder dir;
    // An empty new creation goes straight back; so does a saved one left unchanged.
    std::string script =
        kIntoTheEditor + Tap("ExitButton", 20) + Tap("StartButton", 20) + Tap("NewCreationButton", 6);
    script += PressTheFloor() + Tap("OptionsButton") + Tap("SaveNoQuitButton") +
              TypeInto("SaveNoQuitInputField", "Hut") + Tap("SaveButtonNoQuit");
    script +=
        Tap("ExitButton") + Tap("LeaveQuitButton", 20) + Tap("StartButton", 20) + Tap("NewCreationButton", 6);
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");  // past the first-use pages
    const RunResult run = RunAppScript(dir.Path(), script, kWidth, kHeight);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<SavedCreation> saved = SavedCreations(dir.Path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "Hut");
}

}  // namespace
}  // namespace app::test
