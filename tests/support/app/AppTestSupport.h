#pragma once
// Helpers of the app tests: creation folders, running the built `cubeharbor` without a display, reading
// colours out of pictures; and the shared scratch folders, files, programs and the build's folders.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "model/Block.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/Run.h"
#include "support/TempFolder.h"
#include "support/storage/CreationFolders.h"

namespace app::test {

namespace fs = std::filesystem;

// The shared helpers of tests/support serve as this suite's own.
using namespace test_support;

// Runs a program without a display (DISPLAY and WAYLAND_DISPLAY unset), capturing its output.
RunResult RunWithoutDisplay(const std::vector<std::string>& argv, RunOptions options = {});

// Runs the built app headless on a script (written to DIR/script.txt) at that window size, with its data
// and cache folders in DIR, logging its diagnostic lines (--verbose) to standard error.
RunResult RunAppScript(const fs::path& dir, const std::string& script, int width, int height,
                       const std::vector<std::string>& moreArguments = {}, RunOptions environment = {});
// Options under which the program sees this process's user, as the system's user database gives it, with
// its home at DIR/home (through nss_wrapper; the options unchanged where it is not installed): a run that
// exports a Java world, which goes into the user's Minecraft saves when there are some, then leaves the
// real user's saves alone.
RunOptions WithHomeIn(const fs::path& dir, RunOptions options = {});
// Where the editor's camera shows a world point at its start pose in a window of that size, from the
// same scene the app builds.
engine::Vector2 EditorScreenOf(const engine::Vector3& world, int width, int height);
// The same for a point of the new creation's build given in cells from its lower corner ((8.5, 0, 8.5):
// the middle of its floor).
engine::Vector2 NewBuildScreenOf(const engine::Vector3& cells, int width, int height);
// Script lines from the start screen into the editor of a new creation.
extern const std::string kIntoTheEditor;
// For tests that run the app's scenes inside the test process: the built assets, data, cache and
// settings in `folder`, past the first-use pages (they have tests of their own), the app's scenes as the
// build scenes; and everything put back afterwards.
void UseAppInProcess(const fs::path& folder);
void LeaveAppInProcess(const fs::path& folder);
// "X Y" of a pixel, as scripts write positions.
std::string ScriptPosition(engine::Vector2 pixel);
// The paths of the log lines that start with that text ("Shared file: "), in order.
std::vector<fs::path> LoggedPaths(const std::string& log, const std::string& prefix);
// The same in English at 1280x720 unless `extra` says otherwise (its arguments come after the defaults;
// `options` adds environment).
RunResult RunAppScript(const fs::path& dir, const std::string& script,
                       const std::vector<std::string>& extra = {}, RunOptions options = {});
// The labels a `texts` step wrote, as object -> text.
std::multimap<std::string, std::string> ReadTexts(const fs::path& file);
// Writes settings.json into the data folder of `dir` before a run (a user who has been here before).
void SeedSettings(const fs::path& dir, const std::string& json);
// The settings as the last run left them.
int SettingIn(const fs::path& dir, const char* key, int fallback = 0);
// The folder names of the local creations of the data folder in `dir`.
std::vector<std::string> LocalCreations(const fs::path& dir);

// Script lines: a tap on a control with enough frames after it for what it opens (a tap lands two frames
// after its line), and a tap on an input field that erases that many characters, then types the text.
std::string Tap(const std::string& control, int frames = 3);
std::string TypeInto(const std::string& field, const std::string& text, int erase = 0);

// The creations the app saved under DIR/data, by name.
struct SavedCreation {
    std::string name;
    std::vector<PositionBlock> blocks;
    int size = 0;
};
std::vector<SavedCreation> SavedCreations(const fs::path& dir);

// A creation folder holding only the creation file.

struct Rgb {
    int r, g, b;
};
// The pixel at (x, y) counted from the lower left, as screen positions are.
Rgb PixelAt(const engine::Image& image, engine::Vector2 screenPosition);
// Judgements of colour, loose enough for lighting and shading.
bool IsRed(const Rgb& c);
bool IsGrass(const Rgb& c);
bool IsSky(const Rgb& c);

}  // namespace app::test
