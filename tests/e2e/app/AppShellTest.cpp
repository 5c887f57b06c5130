// The app shell run whole, headless from the built executable: the menu is the first scene, its button
// opens the editor, a control bound to the editor's Save keeps the creation, and the way back leads to
// the menu; the settings file counts the starts. And a broken scene file stops the start with its line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

// An empty assets path means that no --assets option is passed, and the app finds its folder by
// itself.
RunResult RunScript(const TempFolder& dir, const std::string& script, const fs::path& assets = {}) {
    if (assets.empty()) return RunAppScript(dir.Path(), script);
    return RunAppScript(dir.Path(), script, {"--assets", assets.string()});
}

// A multimap, since several objects may share a name; a count of 0 is how the tests below see that
// an object's text is not shown.
std::multimap<std::string, std::string> Texts(const fs::path& file) {
    return ReadTexts(file);
}

int SettingOf(const TempFolder& dir, const char* key) {
    return SettingIn(dir.Path(), key);
}

TEST(AppShell, MenuToEditorDrawSaveAndBackKeepsTheCreationAndCountsEachStart) {
    TempFolder dir;
    // Past the first-use pages, which have tests of their own.
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");
    // One session with three label files: on the root menu, in the new editor, and after Save has
    // led back. The block is drawn before saving, so the creation that is kept is not an empty
    // one.
    const std::string script =
        "frames 2\nclick StartButton\nframes 20\ntexts " + (dir / "menu.jsonl").string() +
        "\nclick NewCreationButton\nframes 6\ntexts " + (dir / "editor.jsonl").string() +
        "\nclick MenuButton\nframes 2\nclick BlockButtonRedstoneBlock\nframes 2\nmouse down 640 300\nframes "
        "1\n"
        "mouse up 640 300\nframes 5\nclick OptionsButton\nframes 2\nclick SaveAndQuitButton\nframes 2\n"
        "click SaveNameInputField\ntext Mine\nframes 2\nclick SaveButton\nframes 8\ntexts " +
        (dir / "back.jsonl").string() + "\n";
    const RunResult first = RunScript(dir, script);
    ASSERT_EQ(first.exitCode, 0) << first.err;

    const auto menu = Texts(dir / "menu.jsonl");
    EXPECT_EQ(menu.count("NewCreationText"), 1u);
    EXPECT_EQ(menu.find("NewCreationText")->second, "New Creation");  // from the string table
    EXPECT_EQ(menu.count("AlertPanelTitle"), 0u) << "the parked alert is not seen";
    EXPECT_EQ(menu.count("LoadingText"), 0u) << "the parked loading panel is not seen";
    const auto editor = Texts(dir / "editor.jsonl");
    EXPECT_EQ(editor.count("NewCreationText"), 0u);
    EXPECT_EQ(editor.find("EditorNameText")->second, "New Creation");
    EXPECT_EQ(editor.count("SaveButton"), 0u) << "the parked save panel is not seen";
    EXPECT_EQ(Texts(dir / "back.jsonl").count("StartText"), 1u) << "back in the menu, on its start screen";

    const fs::path creations = dir / "data" / "Models" / "Local";
    // Checked first because the directory iterator below throws if the folder does not exist.
    ASSERT_TRUE(fs::is_directory(creations));
    std::vector<fs::path> folders(fs::directory_iterator(creations), fs::directory_iterator{});
    // Has to stop the test on failure, since folders[0] is read next.
    ASSERT_EQ(folders.size(), 1u);
    for (const char* file : {"Data.brixmold", "MetaData.xml", "Preview.png"})
        EXPECT_TRUE(fs::is_regular_file(folders[0] / file)) << file;
    EXPECT_EQ(SettingOf(dir, "AppLaunchCount"), 1);
    // The menu started twice in this run, once at launch and once on the way back from the editor,
    // while the app itself was launched once.
    EXPECT_EQ(SettingOf(dir, "MainMenuAwakeCount"), 2);

    // The same folder is used again, so both counters go on from the saved values: 1 to 2
    // launches, and 2 to 3 menu starts.
    const RunResult second = RunScript(dir, "frames 2\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(SettingOf(dir, "AppLaunchCount"), 2);
    EXPECT_EQ(SettingOf(dir, "MainMenuAwakeCount"), 3);
}

TEST(AppShell, AHandWrittenSettingsFileIsHonouredAndACorruptOneIsReplaced) {
    TempFolder dir;
    fs::create_directories(dir / "data");
    // The count starts at 41 so that 42 proves the file was read and written back; a fresh file
    // would give 1. PlaySounds must come through untouched.
    WriteText(dir / "data" / "settings.json", "{\"AppLaunchCount\": 41, \"PlaySounds\": 0}");
    ASSERT_EQ(RunScript(dir, "frames 1\n").exitCode, 0);
    EXPECT_EQ(SettingOf(dir, "AppLaunchCount"), 42);
    EXPECT_EQ(SettingOf(dir, "PlaySounds"), 0);

    // Cut off in the middle of a value, so it is not valid JSON. The run must still succeed, name
    // the file on standard error and count from nothing, which gives 1.
    WriteText(dir / "data" / "settings.json", "{\"AppLaunchCount\": ");
    const RunResult run = RunScript(dir, "frames 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("settings.json"), std::string::npos) << run.err;
    EXPECT_EQ(SettingOf(dir, "AppLaunchCount"), 1);
}

TEST(AppShell, ABrokenSceneFileStopsTheStartWithItsFileAndLine) {
    TempFolder dir;
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    // The other asset folders are only linked, which spares copying them. Scenes must be a real
    // copy: writing the changed Menu.xml through a link would alter the built assets that other
    // tests use.
    for (const auto& entry : fs::directory_iterator(BuiltAssetFolder()))
        if (entry.path().filename() != "Scenes")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::copy(BuiltAssetFolder() / "Scenes", assets / "Scenes", fs::copy_options::recursive);
    std::string menu = ReadText(assets / "Scenes" / "Menu.xml");
    const std::string component = "<component type=\"Menu\" ";
    const size_t at = menu.find(component);
    ASSERT_NE(at, std::string::npos);
    // The searched text ends with a space, so the new attribute lands between the type and
    // whatever follows it, and the XML stays well formed. Only the field name is wrong.
    menu.insert(at + component.size(), "colour=\"red\" ");
    WriteText(assets / "Scenes" / "Menu.xml", menu);
    const int line = 1 + static_cast<int>(std::count(menu.begin(), menu.begin() + at, '\n'));

    const RunResult run = RunScript(dir, "frames 1\n", assets);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Scenes/Menu.xml:" + std::to_string(line) + ": Menu has no field \"colour\""),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace app::test
