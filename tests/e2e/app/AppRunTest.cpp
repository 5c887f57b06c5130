// The app run from the built executable: how it starts, what it prints, and how signals end it.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ImageCodec.h"
#include "storage/Database.h"
#include "support/app/CommandLineTestSupport.h"

namespace cli::test {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh folder, but the runs within one test share its data and cache folders.
class AppRun : public ::testing::Test {
  protected:
    // Every call overwrites the same script.txt, so a test must let one run end before it prepares
    // the next, as the signal loop does by waiting.
    std::vector<std::string> Headless(const std::string& script, std::vector<std::string> more = {}) {
        WriteText(dir / "script.txt", script);
        std::vector<std::string> args = {"--headless",
                                         "--size",
                                         "160x120",
                                         "--data",
                                         (dir / "data").string(),
                                         "--cache",
                                         (dir / "cache").string(),
                                         "--script",
                                         (dir / "script.txt").string()};
        // The extra options go last, so a repeated option such as --size follows the 160x120 given
        // above; the test of the too large size relies on the later one counting.
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    TempFolder dir;
};

// Waits for a file to appear (the sign that a run got that far).
bool WaitForFile(const fs::path& path, std::chrono::seconds timeout) {
    // The steady clock keeps the timeout right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The file is looked for before the time is checked, so one that is already there is found
    // even with a timeout of zero. Its presence does not mean that it is completely written.
    while (!fs::exists(path))
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        else
            std::this_thread::sleep_for(20ms);
    return true;
}

// The expected codes follow the shell's convention of 128 plus the signal number: SIGTERM is 15
// and gives 143, SIGINT is 2 and gives 130.
TEST_F(AppRun, SignalsEndAScriptedRunCleanly) {
    struct Case {
        int signal;
        int exitCode;
    } cases[] = {{SIGTERM, 143}, {SIGINT, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        // The signal number in the name keeps the second round from taking the first round's
        // screenshot as its own sign of progress.
        const fs::path shot = dir / ("shot-" + std::to_string(c.signal) + ".png");
        // The screenshot shows that the script is under way, and the huge frame count after it
        // keeps the run busy, so that the signal is what ends it.
        const auto program =
            StartCubeharbor(Headless("frames 1\nscreenshot " + shot.string() + "\nframes 100000000\n"));
        // If the file never appears, the message shows the error output of a run that has already
        // ended, or nothing if it is still going.
        ASSERT_TRUE(WaitForFile(shot, 60s)) << program->Wait(0ms).value_or(RunResult{}).err;
        ::kill(program->Pid(), c.signal);
        const std::optional<RunResult> r = program->Wait(20s);
        ASSERT_TRUE(r) << "the signal did not end the run";
        EXPECT_EQ(r->exitCode, c.exitCode) << r->err;
        EXPECT_EQ(r->err, "");
        // Read only after the process has ended, when nothing is writing the picture any more. The
        // width is the one given to --size.
        EXPECT_EQ(engine::ImageCodec::LoadPng(shot.string()).width, 160);
    }
}

TEST_F(AppRun, SignalsEndAWindowedRunToo) {
    // No --headless and no script here: SDL's offscreen and dummy drivers stand in for the display
    // and the sound device, so the windowed path runs on a machine that has neither.
    const auto program = StartCubeharbor(
        {"--size", "160x120", "--data", (dir / "data").string(), "--cache", (dir / "cache").string()},
        RunOptions().WithVariable("SDL_VIDEODRIVER", "offscreen").WithVariable("SDL_AUDIODRIVER", "dummy"));
    // Running, not ended by a failed start.
    ASSERT_FALSE(program->Wait(3s));
    ::kill(program->Pid(), SIGTERM);
    const std::optional<RunResult> r = program->Wait(20s);
    ASSERT_TRUE(r) << "the signal did not end the run";
    EXPECT_EQ(r->exitCode, 143) << r->err;
}

TEST_F(AppRun, ASizeTheGLCannotDrawFailsWithOneLine) {
    const RunResult r = Cubeharbor(Headless("frames 1\n", {"--size", "16384x16384"}));
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "16384x16384");
}

// The incomplete folder holds a font but no block atlas, so the message must name the missing
// file, not just the folder.
TEST_F(AppRun, AMissingOrIncompleteAssetsFolderFailsAtStartWithOneLine) {
    fs::create_directories(dir / "incomplete/Fonts");
    WriteText(dir / "incomplete/Fonts/DejaVuSans.ttf", "font");
    struct Case {
        fs::path assets;
        const char* message;
    } cases[] = {{dir / "absent", "no assets folder"}, {dir / "incomplete", "Textures/BlockAtlas.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assets);
        const RunResult r = Cubeharbor(Headless("frames 1\n", {"--assets", c.assets.string()}));
        EXPECT_EQ(r.exitCode, 1);
        ExpectOneErrorLine(r, c.message);
    }
}

// Only what a user must read reaches standard error; --verbose adds the diagnostic lines.
TEST_F(AppRun, TheStartIsQuietUnlessVerbose) {
    const RunResult quiet = Cubeharbor(Headless("frames 2\n"));
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, "");
    // This run finds the data folder the quiet one left behind, so --verbose is not the only
    // difference between the two.
    const RunResult verbose = Cubeharbor(Headless("frames 2\n", {"--verbose"}));
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("headless: "), std::string::npos) << verbose.err;
}

// A world export logs diagnostic lines (for one, a subchunk the template world has no record of, which the
// top of a large build may reach): none of them reaches standard error unless asked for.
TEST(CommandLog, AWorldExportPrintsOnlyItsPath) {
    TempFolder dir;
    const fs::path creation = dir / "c";
    fs::create_directories(creation);
    std::vector<PositionBlock> blocks;
    // Sixteen stones in one column, at heights 0, 8 and so on up to 120, which spreads the build
    // over nearly its whole height of 124 with few blocks.
    for (int y = 0; y < 124; y += 8) blocks.push_back({ColorCode::Stone, 0, y, 0});
    Database::SaveBrixmoldFileToAbsolutePath(creation.string(), blocks, Vector3i(124, 124, 124), {});
    // Both rounds export to the same path, so the second also covers a target file that already
    // exists. Standard output must be the bare path in either case.
    for (const bool verbose : {false, true}) {
        std::vector<std::string> args = {"export", "mcworld", creation.string(), "-o",
                                         (dir / "w.mcworld").string()};
        if (verbose) args.push_back("--verbose");
        const RunResult r = Cubeharbor(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, (dir / "w.mcworld").string() + "\n");
        if (!verbose) {
            EXPECT_EQ(r.err, "");
        }
    }
}

}  // namespace
}  // namespace cli::test
