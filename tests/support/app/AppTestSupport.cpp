/*
 * Drives the application for tests in two ways: as a child process fed a script file, and inside
 * the test process. A scripted run keeps its script, data and cache under one directory, and the
 * functions that read settings and saved creations look under that same directory afterwards.
 * In-process use changes global engine state, so UseAppInProcess must be paired with
 * LeaveAppInProcess. Other helpers compose script text, turn world points into screen positions
 * and judge pixel colours.
 */
#include "AppTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include <cmath>
#include <stdexcept>

#include <fstream>
#include <sstream>

#include "app/headless/EditorScene.h"
#include "app/scenes/AppScenes.h"
#include "app/shell/Fonts.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "storage/Database.h"

namespace app::test {

RunResult RunWithoutDisplay(const std::vector<std::string>& argv, RunOptions options) {
    return test_support::RunProgram(
        argv, std::move(options).WithoutVariable("DISPLAY").WithoutVariable("WAYLAND_DISPLAY"));
}

namespace {

// The built app, headless, on a script written to DIR/script.txt, with its data and cache folders in DIR;
// `options` come after these, `environment` adds to the program's environment.
RunResult RunScriptIn(const fs::path& dir, const std::string& script, const std::vector<std::string>& options,
                      RunOptions environment = {}) {
    const fs::path file = dir / "script.txt";
    WriteText(file, script);
    std::vector<std::string> argv = {CubeharborExecutable().string(),
                                     "--headless",
                                     "--data",
                                     (dir / "data").string(),
                                     "--cache",
                                     (dir / "cache").string(),
                                     "--seed",
                                     "3",
                                     "--script",
                                     file.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    return RunWithoutDisplay(argv, std::move(environment));
}

}  // namespace

RunResult RunAppScript(const fs::path& dir, const std::string& script, int width, int height,
                       const std::vector<std::string>& moreArguments, RunOptions environment) {
    std::vector<std::string> options = {"--verbose", "--size",
                                        std::to_string(width) + "x" + std::to_string(height)};
    options.insert(options.end(), moreArguments.begin(), moreArguments.end());
    return RunScriptIn(dir, script, options, std::move(environment));
}

RunOptions WithHomeIn(const fs::path& dir, RunOptions options) {
    static const fs::path kNssWrapper = "/usr/lib/x86_64-linux-gnu/libnss_wrapper.so";
    if (!fs::exists(kNssWrapper)) return options;
    fs::create_directories(dir / "home");
    const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
    // The real ids are kept so that a lookup by the effective user id finds this entry and its
    // home. With uid and gid 1000 the line reads player:x:1000:1000:Player:DIR/home:/bin/sh.
    WriteText(dir / "passwd",
              "player:x:" + uid + ":" + gid + ":Player:" + (dir / "home").string() + ":/bin/sh\n");
    WriteText(dir / "group", "player:x:" + gid + ":\n");
    return options.WithVariable("LD_PRELOAD", kNssWrapper.string())
        .WithVariable("NSS_WRAPPER_PASSWD", (dir / "passwd").string())
        .WithVariable("NSS_WRAPPER_GROUP", (dir / "group").string())
        // The preloaded library comes before the sanitizers' runtime.
        .WithVariable("ASAN_OPTIONS", "verify_asan_link_order=0");
}

RunResult RunAppScript(const fs::path& dir, const std::string& script, const std::vector<std::string>& extra,
                       RunOptions environment) {
    std::vector<std::string> options = {"--size", "1280x720", "--language", "English"};
    options.insert(options.end(), extra.begin(), extra.end());
    return RunScriptIn(dir, script, options, std::move(environment));
}

std::string Tap(const std::string& control, int frames) {
    return "click " + control + "\nframes " + std::to_string(frames) + "\n";
}

std::string TypeInto(const std::string& field, const std::string& text, int erase) {
    // The two frames let the tap land, so the field has the focus before the first key arrives.
    std::string script = Tap(field, 2);
    // A key is pressed on one frame and let go on the next.
    for (int i = 0; i < erase; ++i) script += "key backspace\nframes 2\n";
    return script + "text " + text + "\nframes 2\n";
}

std::vector<SavedCreation> SavedCreations(const fs::path& dir) {
    std::vector<SavedCreation> saved;
    const fs::path local = dir / "data" / "Models" / "Local";
    // A run that saved nothing may have no such folder, and iterating over a missing one would
    // throw.
    if (!fs::exists(local)) return saved;
    for (const auto& entry : fs::directory_iterator(local)) {
        const auto content = Database::LoadBrixmoldFileFromAbsolutePath(entry.path().string());
        const auto meta = Database::LoadMetaData(entry.path().string(), true);
        // One unreadable entry fails the whole call, so a broken save cannot pass for a missing
        // one.
        if (!content || !meta) throw std::runtime_error("unreadable saved creation " + entry.path().string());
        saved.push_back({meta->name.value_or(""), content->activeBlocks, content->size.x});
    }
    // Directory order is unspecified, so sorting makes results comparable. A creation without a
    // name has an empty one and comes first; the order among equal names is not fixed.
    std::sort(saved.begin(), saved.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return saved;
}

engine::Vector2 EditorScreenOf(const engine::Vector3& world, int width, int height) {
    // The size is set before the scene and its camera exist, and it stays set after the return.
    engine::Screen::SetSize(width, height);
    EditorScene scene;
    return engine::Vector2(scene.camera().WorldToScreenPoint(world));
}

engine::Vector2 NewBuildScreenOf(const engine::Vector3& cells, int width, int height) {
    // The build spans -1 to 1 on each axis. With 17 cells a cell is 2/17 wide, so (8.5, 0, 8.5)
    // becomes -1 + 8.5 * 2/17 = 0 in x and z and -1 in y.
    const float cell = 2.0f / EditorScene::kNewBuildSize;
    return EditorScreenOf(engine::Vector3(-1) + cells * cell, width, height);
}

const std::string kIntoTheEditor =
    "frames 3\nclick StartButton\nframes 20\nclick NewCreationButton\nframes 6\n";

void UseAppInProcess(const fs::path& folder) {
    engine::Assets::SetRoot(BuiltAssetFolder());
    // Texts are measured with the screens' font, as in the app.
    EnsureDefaultFont();
    // The menu copies the featured creations into the cache: test processes running side by side must
    // not share the user's folders.
    engine::Paths::SetPersistentDataPath(folder / "data");
    engine::Paths::SetTemporaryCachePath(folder / "cache");
    // Opened before the flag below is set, so that the flag goes into the scratch settings and not
    // into whichever file was open before.
    engine::Settings::Open(folder / "settings.json");
    engine::Settings::SetInt("HasPlayedEditorOnboarding", 1);
    engine::SceneManager::SetBuildScenes(AppBuildScenes());
}

void LeaveAppInProcess(const fs::path& folder) {
    // The scenes go first, while the asset root and the folders they were using are still set.
    engine::SceneManager::Reset();
    engine::Assets::SetRoot({});
    engine::Paths::SetPersistentDataPath({});
    engine::Paths::SetTemporaryCachePath({});
    // Moves the settings off this test's settings.json, so later code in the process does not go
    // on using that file.
    engine::Settings::Open(folder / "unused.json");
}

std::string ScriptPosition(engine::Vector2 p) {
    // The casts drop the fraction: (412.9, 30.2) becomes "412 30".
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

// The prefix may stand anywhere in a line, and the path is all that follows it. With "Shared file:
// ", the line "note Shared file: /tmp/a.zip" gives /tmp/a.zip. Lines without the prefix are
// skipped.
std::vector<fs::path> LoggedPaths(const std::string& log, const std::string& prefix) {
    std::vector<fs::path> paths;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (const size_t at = line.find(prefix); at != std::string::npos)
            paths.emplace_back(line.substr(at + prefix.size()));
    return paths;
}

// Expects one JSON object per line; a blank or malformed line throws, as does a missing key. A
// multimap keeps the labels of different objects that share a name.
std::multimap<std::string, std::string> ReadTexts(const fs::path& file) {
    std::multimap<std::string, std::string> texts;
    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        texts.emplace(entry.at("object").get<std::string>(), entry.at("text").get<std::string>());
    }
    return texts;
}

void SeedSettings(const fs::path& dir, const std::string& json) {
    // The app has not run yet, so its data folder may not exist.
    fs::create_directories(dir / "data");
    WriteText(dir / "data" / "settings.json", json);
}

int SettingIn(const fs::path& dir, const char* key, int fallback) {
    const nlohmann::json settings = nlohmann::json::parse(ReadText(dir / "data" / "settings.json"));
    // The fallback covers only an absent key. A value of the wrong kind, such as a string, throws.
    return settings.contains(key) ? settings.at(key).get<int>() : fallback;
}

// Lists names without opening the creations, so unreadable ones are included. A missing folder
// gives an empty list.
std::vector<std::string> LocalCreations(const fs::path& dir) {
    std::vector<std::string> names;
    const fs::path local = dir / "data" / "Models" / "Local";
    if (fs::is_directory(local))
        for (const auto& entry : fs::directory_iterator(local))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Rgb PixelAt(const engine::Image& image, engine::Vector2 p) {
    // Image rows count from the top, so y is flipped: at height 720, y = 0.5 reads row 719.
    // Flooring turns -0.5 into -1, which the check below refuses, where a plain cast would give 0.
    const int x = static_cast<int>(std::floor(p.x)), y = image.height - 1 - static_cast<int>(std::floor(p.y));
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        throw std::out_of_range("pixel off the picture");
    const uint8_t* c = image.Pixel(x, y);
    return {c[0], c[1], c[2]};
}

// Compares ratios, so brightness matters little: (90, 40, 40) passes because 90 > 72, while (90,
// 60, 40) fails against 108. The minimum of 50 keeps out near-black pixels.
bool IsRed(const Rgb& c) {
    // Red concrete keeps its hue in shade too, only darker.
    return c.r >= 50 && c.r > 1.8f * c.g && c.r > 1.8f * c.b;
}
bool IsGrass(const Rgb& c) {
    // Green must lead both others by more than 20: (90, 120, 60) passes, (100, 120, 60) does not.
    return c.g > c.r + 20 && c.g > c.b + 20;
}
bool IsSky(const Rgb& c) {
    // Blue may equal green, so a pale cyan such as (180, 210, 210) still counts.
    return c.b > 150 && c.b > c.r + 10 && c.b >= c.g && !IsGrass(c);
}

}  // namespace app::test
