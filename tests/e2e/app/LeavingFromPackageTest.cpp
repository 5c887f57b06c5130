// Leaving the editor with a creation that came from a package handed over by another app: it exists only
// in the cache until it is saved, so leaving always asks whether to save it, changed or not, with blocks
// or empty. The same creation opened from the store and left unchanged goes straight back to the menu.
#include <gtest/gtest.h>

#include "editing/BlockEditor.h"
#include "storage/Database.h"
#include "support/app/InProcessEditor.h"

namespace app::test {
namespace {

class LeavingFromPackage : public InProcessEditor {
  protected:
    // Packs a creation of these blocks with the command line, hands the package over through the inbox
    // and opens what it unpacks to as the hand-over does: by path, new to the store, marked as from the
    // inbox.
    void OpenFromPackage(const std::vector<PositionBlock>& blocks) {
        const fs::path package = folder / "Gift.mcharbor";
        const RunResult pack =
            RunProgram({CubeharborExecutable().string(), "export", "mcharbor",
                        WriteCreationFolder(folder / "gift", blocks, 12).string(), "-o", package.string()});
        ASSERT_EQ(pack.exitCode, 0) << pack.err;
        fs::create_directories(folder / "data" / "Inbox");
        fs::copy_file(package, folder / "data" / "Inbox" / package.filename());
        const std::optional<std::string> unpacked = Database::CheckInboxIOS();
        ASSERT_TRUE(unpacked);
        ASSERT_TRUE(editor->Load(*unpacked, true));
        editor->LocalStorageID.reset();
        gui->SetCreationHasBeenLoadedFromInbox(true);
        ASSERT_FALSE(editor->CheckChangesMade()) << "opening changes nothing";
    }
    // Whether the editor is still on show after the frames that a departure would take.
    bool StillInTheEditor() {
        Frames(6);
        return engine::SceneManager::activeSceneName() == "Editor";
    }
};

const std::vector<PositionBlock> kTower = {
    {ColorCode::Stone, 5, 0, 5}, {ColorCode::Stone, 5, 1, 5}, {ColorCode::Glowstone, 5, 2, 5}};

TEST_F(LeavingFromPackage, AnUnchangedCreationWithBlocksAsksToSaveAfterTheLeavingPanel) {
    OpenFromPackage(kTower);
    ASSERT_EQ(editor->BlockEditor()->GetActiveBlocks().size(), kTower.size());
    Click("ExitButton");
    Frames(2);
    EXPECT_TRUE(Centred("LeavingEditorPanel"));
    Click("LeaveQuitButton");
    EXPECT_TRUE(StillInTheEditor());
    EXPECT_TRUE(Centred("SaveChangePanel"));
    EXPECT_FALSE(Centred("LeavingEditorPanel"));
    // Saving from the question keeps it in the store.
    Click("YesButton");
    Frames(2);
    EXPECT_TRUE(Centred("SavePanel"));
}

TEST_F(LeavingFromPackage, AnEmptyCreationAsksAtOnce) {
    OpenFromPackage({});
    Click("ExitButton");
    EXPECT_TRUE(StillInTheEditor());
    EXPECT_TRUE(Centred("SaveChangePanel"));
    EXPECT_FALSE(Centred("LeavingEditorPanel"));
    // Not saving leaves.
    Click("ChangesDiscardButton");
    Frames(8);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
}

TEST_F(LeavingFromPackage, TheSameCreationFromTheStoreLeavesWithoutAsking) {
    WriteCreationFolder(folder / "data" / "Models" / "Local" / "1700000000", kTower, 12);
    ASSERT_TRUE(editor->Load("1700000000", false));
    Click("ExitButton");
    Frames(2);
    Click("LeaveQuitButton");
    EXPECT_FALSE(StillInTheEditor());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
}

}  // namespace
}  // namespace app::test
