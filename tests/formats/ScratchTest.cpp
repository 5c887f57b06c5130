// The scratch facility: names that every listing of ours leaves out, folders removed and replaced in one
// step, and the sweep of what gone runs left.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formats/Errors.h"
#include "formats/OutputFile.h"
#include "formats/Scratch.h"
#include "formats/support/FormatsTestSupport.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

// Runs the scratch functions on real temporary folders and compares the names that remain. A
// scratch name carries a fixed prefix, a kind and a process id, and a sweep removes an entry only
// when the prefix is there and that process is gone. Leftovers are therefore planted by hand under
// a dead process's id, while those made through the functions themselves belong to the running
// test and must survive. Replacement works on a scratch folder that is filled first and then put
// in the destination's place.
TEST(Scratch, ItsNamesAreKnownByTheirPrefixAlone) {
    test::TempFolder folder;
    EXPECT_TRUE(IsScratchName(ScratchPath(folder.Path(), "partial").filename().string()));
    EXPECT_TRUE(IsScratchName(MakeScratchFolder(folder.Path(), "saving").filename().string()));
    // Near misses among these: a dot without the prefix, the prefix without its dot, and the
    // prefix cut one letter short.
    for (const char* name : {"19-03-07 14-05-09", ".saving-abc", "cubeharbor-import-1", ".cubeharbo"})
        EXPECT_FALSE(IsScratchName(name)) << name;
}

TEST(Scratch, SweepingEveryKindTakesOnlyWhatGoneProcessesLeft) {
    test::TempFolder folder;
    const std::string gone = std::to_string(test::GonePid());
    const fs::path running = MakeScratchFolder(folder.Path(), "saving");
    for (const char* kind : {"saving", "removing", "partial"})
        fs::create_directories(folder / (".cubeharbor-" + std::string(kind) + "-" + gone + "-x") / "inside");
    // Holds the dead id but not the prefix, so the id alone must not condemn it.
    test::WriteText(folder / ("keep-" + gone), "not ours");
    // With no kind given, all three planted kinds have to go in one call.
    SweepStaleScratch(folder.Path());
    std::vector<std::string> expected = {running.filename().string(), "keep-" + gone};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.List(), expected);
}

TEST(Scratch, RemovingAFolderLeavesNothingAndAMissingOneIsNoError) {
    test::TempFolder folder;
    fs::create_directories(folder / "Castle" / "deep");
    test::WriteText(folder / "Castle" / "deep" / "file", "x");
    RemoveFolder(folder / "Castle");
    EXPECT_TRUE(folder.List().empty());
    EXPECT_NO_THROW(RemoveFolder(folder / "Castle"));
}

TEST(Scratch, ReplacingAFolderPutsTheNewOneWholeInItsPlace) {
    test::TempFolder folder;
    fs::create_directories(folder / "set");
    test::WriteText(folder / "set" / "old.nbt", "old");
    test::WriteText(folder / "set" / "both.txt", "old");
    // Into an existing folder and into a new name alike.
    for (const char* destination : {"set", "fresh"}) {
        SCOPED_TRACE(destination);
        // The scratch folder is made beside the destination, and so on the same file system, where
        // a rename can move it whole.
        ScratchFolder scratch(folder.Path(), "set");
        test::WriteText(scratch.Path() / "both.txt", "new");
        scratch.Replace(folder / destination);
        EXPECT_EQ(test::ReadText(folder / destination / "both.txt"), "new");
        // This matters for "set": old.nbt would survive if the new files were merged into the old
        // folder. For "fresh" it holds anyway.
        EXPECT_FALSE(fs::exists(folder / destination / "old.nbt"));
    }
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"fresh", "set"})) << "no scratch remains";
}

TEST(Scratch, AFileIsNeverReplacedByAFolder) {
    test::TempFolder folder;
    test::WriteText(folder / "Castle", "a file of the user's");
    ScratchFolder scratch(folder.Path(), "set");
    // The refusal must come before the file is touched, as its unchanged text shows next.
    EXPECT_THROW(scratch.Replace(folder / "Castle"), IOError);
    EXPECT_EQ(test::ReadText(folder / "Castle"), "a file of the user's");
}

TEST(Scratch, AWriterSweepsWhatAKilledWriterLeftInItsFolder) {
    test::TempFolder folder;
    // The planted name holds a dead process's id, and no sweep is called here: writing Castle.obj
    // has to clear it as a side effect.
    const fs::path left = folder / (".cubeharbor-partial-" + std::to_string(test::GonePid()) + "-1-2");
    test::WriteText(left, "612 MB, once");
    OutputFile file(folder / "Castle.obj");
    file.Write(std::string_view("v 0 0 0\n"));
    file.Commit();
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Castle.obj"});
}

TEST(Scratch, SyncingAFolderNeedsAFolder) {
    test::TempFolder folder;
    EXPECT_NO_THROW(SyncFolder(folder.Path()));
    // A folder that is not there is reported, not quietly taken as synced.
    EXPECT_THROW(SyncFolder(folder / "missing"), IOError);
}

}  // namespace
}  // namespace formats
