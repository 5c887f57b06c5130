// The whole app, run headless, on folders it cannot write: a full disk (every write failing with ENOSPC)
// or a read-only folder (EROFS), made the same way for any user with the preloaded fault library. The app
// starts all the same, and the alert of a failed save or export says what is wrong and what to do.
#include <gtest/gtest.h>

#include "support/KillAt.h"
#include "support/app/MenuTestSupport.h"

namespace app::test {
namespace {

const std::string kId = "20-01-01 10-00-00";

struct FileProblem {
    const char* name;
    const char* folder;  // "cache" or "data", under the run's folder
    RunOptions (*fault)(RunOptions, const fs::path&);
    const char* script;  // "export" or "save"
    const char* title;
    const char* text;
};

// Exports an STL from the detail panel of the one creation, or saves a new creation in the editor.
std::string ScriptFor(const std::string& what) {
    if (what == "export")
        return kToMyCreations + "click Cellbutton" + kId +
               "\nframes 20\nclick MoreButton\nframes 15\nclick Export3DButton\nframes 15\nclick "
               "STLButton\nframes 10\n";
    return kToRootMenu + "click NewCreationButton\nframes 8\n" + SaveAndLeaveEditor("Hut");
}

const FileProblem kProblems[] = {
    {"full cache, export", "cache", WithFullDisk, "export", "Export failed",
     "There's no free space left for the file. Make some room and try again."},
    {"read-only cache, export", "cache", WithReadOnlyFolder, "export", "Export failed",
     "The app may not write the file where it keeps its exports."},
    {"read-only data folder, save", "data", WithReadOnlyFolder, "save", "Couldn't save",
     "Your creation wasn't saved: the app may not write into its folder."},
    {"full data folder, save", "data", WithFullDisk, "save", "Couldn't save",
     "Your creation wasn't saved. Check the free space and try again."},
};

class FileProblems : public ::testing::TestWithParam<FileProblem> {};

TEST_P(FileProblems, TheAppStartsAndTheAlertSaysWhatIsWrong) {
    const FileProblem& p = GetParam();
    TempFolder dir;
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");
    AddCreation(dir, "Pingis", kId);
    fs::create_directories(dir / "cache");
    const RunResult run = RunAppScript(dir.Path(), ScriptFor(p.script) + TextsStep(dir, "alert"), {},
                                       p.fault({}, dir / p.folder));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto texts = ReadTexts(dir / "alert.jsonl");
    EXPECT_EQ(TextOf(texts, "AlertPanelTitle"), p.title);
    EXPECT_EQ(TextOf(texts, "AlertPanelDetails"), p.text);
}

INSTANTIATE_TEST_SUITE_P(Folders, FileProblems, ::testing::ValuesIn(kProblems), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace app::test
