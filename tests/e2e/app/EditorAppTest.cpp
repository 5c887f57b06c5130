// The whole app, run headless from the built executable with a script, as a user's session would go:
// pick a kind and a brush on the panel, draw on the showcase, undo with the keyboard. The screenshots
// are checked where the drawn block must show and where the sky must.
#include <gtest/gtest.h>

#include <fstream>

#include "app/headless/EditorScene.h"
#include "app/scenes/AppShell.h"
#include "editing/BlockEditor.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/ImageCodec.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 640, kHeight = 480;
// The app starts on the menu's start screen; its root menu's new-creation button opens the editor a few
// frames later.

Vector2 ScreenOf(const Vector3& world) {
    return EditorScreenOf(world, kWidth, kHeight);
}

std::string Format(Vector2 p) {
    return ScriptPosition(p);
}

RunResult RunApp(const TempFolder& dir, const std::string& script) {
    // A user who has seen the first-use pages (they have tests of their own).
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");
    return RunAppScript(dir.Path(), script, kWidth, kHeight);
}

TEST(EditorApp, AStrokeOnTheShowcaseDrawsTheChosenKindAndCtrlZTakesItBack) {
    TempFolder dir;
    // The middle cell of the floor of the new 16-cell build: its top face, and a point of the base under it.
    const float cell = 2.0f / EditorScene::kNewBuildSize;
    const Vector3 cellCentre(-1 + 8.5f * cell, -1 + 0.5f * cell, -1 + 8.5f * cell);
    const Vector2 press = ScreenOf(cellCentre - Vector3(0, 0.5f * cell, 0));
    const Vector2 blockTop = ScreenOf(cellCentre + Vector3(0, 0.5f * cell, 0));
    const Vector2 sky(kWidth - 90, kHeight / 2 + 60);  // beside the showcase, clear of the panel

    // The picker's redstone block; the panel starts with a brush of one cell.
    std::string script =
        kIntoTheEditor + "click MenuButton\nframes 2\nclick BlockButtonRedstoneBlock\nframes 2\n";
    script += "screenshot " + (dir / "before.png").string() + "\n";
    script += "mouse down " + Format(press) + "\nframes 1\nmouse up " + Format(press) + "\n";
    script += "frames 30\nscreenshot " + (dir / "drawn.png").string() + "\n";
    script += "key ctrl+z\nframes 30\nscreenshot " + (dir / "undone.png").string() + "\n";
    const RunResult run = RunApp(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const engine::Image before = engine::ImageCodec::LoadPng((dir / "before.png").string());
    const engine::Image drawn = engine::ImageCodec::LoadPng((dir / "drawn.png").string());
    const engine::Image undone = engine::ImageCodec::LoadPng((dir / "undone.png").string());
    ASSERT_EQ(drawn.width, kWidth);
    ASSERT_EQ(drawn.height, kHeight);
    EXPECT_TRUE(IsGrass(PixelAt(before, blockTop)));
    const Rgb block = PixelAt(drawn, blockTop);
    EXPECT_TRUE(IsRed(block)) << block.r << "," << block.g << "," << block.b;
    EXPECT_TRUE(IsGrass(PixelAt(undone, blockTop)));
    for (const engine::Image* shot : {&before, &drawn, &undone}) {
        const Rgb c = PixelAt(*shot, sky);
        EXPECT_TRUE(IsSky(c)) << c.r << "," << c.g << "," << c.b;
    }
    // One block of one cell: a few cells away on the floor it is still grass.
    EXPECT_TRUE(IsGrass(PixelAt(drawn, ScreenOf(cellCentre + Vector3(3 * cell, 0.5f * cell, -3 * cell)))));
}

TEST(EditorApp, DraggingTheSkyTurnsTheViewAndDrawsNothing) {
    TempFolder dir;
    const std::string script =
        kIntoTheEditor + "screenshot " + (dir / "a.png").string() +
        "\nmouse down 560 380\nframes 1\nmouse move 420 370\nframes 1\nmouse move 300 360\n"
        "frames 1\nmouse up 300 360\nframes 2\nscreenshot " +
        (dir / "b.png").string() + "\n";
    const RunResult run = RunApp(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::Image a = engine::ImageCodec::LoadPng((dir / "a.png").string());
    const engine::Image b = engine::ImageCodec::LoadPng((dir / "b.png").string());
    int changed = 0, redBefore = 0, redAfter = 0;
    auto red = [](const engine::Image& image, int x, int y) {
        const uint8_t* p = image.Pixel(x, y);
        return IsRed({p[0], p[1], p[2]});
    };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            changed += a.Pixel(x, y)[1] != b.Pixel(x, y)[1];
            redBefore += red(a, x, y);
            redAfter += red(b, x, y);
        }
    EXPECT_GT(changed, a.width * a.height / 20) << "the showcase turned";
    // Red shows only on the panel's icons, before and after: no block was drawn.
    EXPECT_EQ(redAfter, redBefore);
}

TEST(EditorApp, WrongOptionsAreReportedWithTheirUsage) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--bogus"}, {"--size", "12"}, {"--headless", "--seed"}}) {
        std::vector<std::string> argv = {CubeharborExecutable().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        const RunResult run = RunWithoutDisplay(argv);
        EXPECT_EQ(run.exitCode, 2) << args.front();
        EXPECT_NE(run.err.find("--script FILE"), std::string::npos) << run.err;
    }
}

TEST(EditorApp, AFailingScriptEndsTheAppWithItsLine) {
    TempFolder dir;
    const RunResult run = RunApp(dir, "frames 1\nclick NoSuchButton\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("script.txt:2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("NoSuchButton"), std::string::npos) << run.err;
}

TEST(EditorApp, TheAppUsesTheFoldersItIsGiven) {
    TempFolder dir;
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "frames 1\n";
    engine::AppOptions options = engine::ParseAppOptions(
        {"--headless", "--size", "320x240", "--data", (dir / "data").string(), "--cache",
         (dir / "cache").string(), "--assets", BuiltAssetFolder().string(), "--script", script.string()},
        CubeharborExecutable().string());
    EXPECT_EQ(app::RunApp(options), 0);
    EXPECT_EQ(engine::Paths::PersistentDataPath(), dir / "data");
    EXPECT_EQ(engine::Paths::TemporaryCachePath(), dir / "cache");
    EXPECT_EQ(engine::Assets::Root(), BuiltAssetFolder());
    engine::Paths::SetPersistentDataPath({});
    engine::Paths::SetTemporaryCachePath({});
    engine::Assets::SetRoot({});
    engine::Input::Reset();
}

}  // namespace
}  // namespace app::test
