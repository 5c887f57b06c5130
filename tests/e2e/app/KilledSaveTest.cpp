// The whole app, run headless from the built executable and killed at every moment of a save: the store
// then lists one whole creation (the one saved before, or the new save), never a half-deleted folder or a
// staging folder, and the next start sweeps whatever the killed save left.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Paths.h"
#include "formats/Scratch.h"
#include "storage/Database.h"
#include "support/KillAt.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

// Draws one block on a new creation and saves it as "Hut".
std::string SaveAHut() {
    const std::string floor = ScriptPosition(NewBuildScreenOf(engine::Vector3(8.5f, 0, 8.5f), 1280, 720));
    return kIntoTheEditor + "mouse down " + floor + "\nframes 1\nmouse up " + floor + "\nframes 4\n" +
           Tap("OptionsButton") + Tap("SaveNoQuitButton") + TypeInto("SaveNoQuitInputField", "Hut") +
           Tap("SaveButtonNoQuit", 6);
}

// Opens the saved creation from My Creations and saves it again under its name: a plain save, which
// moves it to a fresh storage ID and removes the old folder.
std::string SaveItAgain(const std::string& storageID) {
    return "frames 3\n" + Tap("StartButton", 20) + Tap("BrowseCreationsButton", 10) +
           Tap("Cellbutton" + storageID, 10) + Tap("EditButton", 20) + Tap("OptionsButton") +
           Tap("SaveNoQuitButton") + Tap("SaveButtonNoQuit", 6);
}

// What the store holds, as the app reads it, in the data folder of `dir`.
struct Store {
    std::vector<std::string> ids;
    std::vector<std::string> names;
    std::vector<size_t> blocks;
};
Store ReadStore(const fs::path& dir, bool sweepFirst) {
    engine::Paths::SetPersistentDataPath(dir / "data");
    if (sweepFirst) Database::SweepStaleScratch();
    Store store;
    store.ids = Database::GetAllLocalStorageIDs();
    for (const std::string& id : store.ids) {
        store.names.push_back(
            Database::LoadMetaData(id, false).value_or(Database::MetaData{}).name.value_or(""));
        store.blocks.push_back(
            Database::LoadBrixmoldFile(id).value_or(Database::CreationContent{}).activeBlocks.size());
    }
    engine::Paths::SetPersistentDataPath({});
    return store;
}

// Everything under the store's folders that is not a creation's folder or file.
std::vector<std::string> Leftovers(const fs::path& dir) {
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "data" / "Models")) {
        const std::string name = entry.path().filename().string();
        if (formats::IsScratchName(name) || name.rfind(".saving-", 0) == 0)
            left.push_back(entry.path().string());
    }
    return left;
}

class KilledSave : public ::testing::Test {
  protected:
    void SetUp() override {
        SeedSettings(saved.Path(), R"({"HasPlayedEditorOnboarding": 1})");
        const RunResult first = RunAppScript(saved.Path(), SaveAHut());
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const std::vector<std::string> ids = LocalCreations(saved.Path());
        ASSERT_EQ(ids.size(), 1u);
        storageID = ids[0];
    }
    // A copy of the data folder holding the saved hut.
    void CopyInto(const fs::path& dir) const {
        fs::copy(saved / "data", dir / "data", fs::copy_options::recursive);
    }
    fs::path Models(const fs::path& dir) const { return dir / "data" / "Models"; }

    TempFolder saved;
    std::string storageID;
};

TEST_F(KilledSave, AtEveryMomentTheStoreListsOneWholeCreationAndTheSweepLeavesNothing) {
    TempFolder traced;
    CopyInto(traced.Path());
    const fs::path trace = traced / "moments.txt";
    const RunResult whole = RunAppScript(traced.Path(), SaveItAgain(storageID), {},
                                         TracingMoments({}, Models(traced.Path()), trace));
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const std::vector<std::string> moments = ReadKillMoments(trace);
    ASSERT_GE(moments.size(), 4u) << "the save writes, moves and removes folders";
    const size_t blocks = ReadStore(saved.Path(), false).blocks.at(0);

    for (size_t at = 1; at <= moments.size(); ++at) {
        SCOPED_TRACE("killed before " + moments[at - 1]);
        TempFolder dir;
        CopyInto(dir.Path());
        const RunResult run = RunAppScript(dir.Path(), SaveItAgain(storageID), {},
                                           KilledAt({}, "any", static_cast<long>(at), Models(dir.Path())));
        ASSERT_TRUE(WasKilled(run)) << run.err;
        const Store store = ReadStore(dir.Path(), false);
        ASSERT_EQ(store.ids.size(), 1u) << "one creation, the old or the new";
        EXPECT_EQ(store.names[0], "Hut");
        EXPECT_EQ(store.blocks[0], blocks);
        ReadStore(dir.Path(), true);
        EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{}) << "swept";
    }
}

TEST_F(KilledSave, TheNextStartCountsOneCreationAfterAKillAtTheThirdUnlink) {
    TempFolder dir;
    CopyInto(dir.Path());
    const RunResult killed =
        RunAppScript(dir.Path(), SaveItAgain(storageID), {}, KilledAt({}, "unlink", 3, Models(dir.Path())));
    ASSERT_TRUE(WasKilled(killed)) << killed.err;
    const fs::path texts = dir / "texts.jsonl";
    const RunResult next =
        RunAppScript(dir.Path(), "frames 3\n" + Tap("StartButton", 20) + Tap("BrowseCreationsButton", 10) +
                                     "texts " + texts.string() + "\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const auto labels = ReadTexts(texts);
    ASSERT_EQ(labels.count("MyCreationsTitle"), 1u);
    EXPECT_EQ(labels.find("MyCreationsTitle")->second, "1 Creation");
    EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{}) << "the start swept what the kill left";
}

}  // namespace
}  // namespace app::test
