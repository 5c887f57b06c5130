// The AR viewer run whole, headless from the built executable in a landscape window and on a phone held
// upright: opened with a saved creation, the simulated service finds the floor it starts aimed at, the
// creation is placed, made bigger, swapped for another from the list, and the exit leads to the menu.
// With CUBEHARBOR_RENDER_OUT set the screenshots are kept there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ImageCodec.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

// The ids double as folder names under Models/Local, as the value of --open-ar and as the end of
// the list cell's name in the script, so all of these must stay the same text.
const char* const kCastle = "25-01-01 10-00-00";
const char* const kBalloon = "25-01-02 10-00-00";

// Counts the pixels whose red and green changes add up to more than 60; blue and alpha are not
// looked at. Red 100 to 140 with green 100 to 125 gives 65 and counts, while 30 and 30 gives 60
// and does not. The threshold keeps small shading differences out of the count.
int Differing(const engine::Image& a, const engine::Image& b) {
    int count = 0;
    // Four bytes a pixel. The bound is written as a sum because the sizes are unsigned: size() - 2
    // would wrap round on an empty image. With images of unequal size only the shared length is
    // compared.
    for (size_t i = 0; i + 2 < a.rgba.size() && i + 2 < b.rgba.size(); i += 4)
        count += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) > 60;
    return count;
}

TEST(ARViewerAppTest, PlaceScaleSwitchAndLeaveInALandscapeWindowAndOnAPhone) {
    // Each size gets its own data, cache and script folder, so nothing saved by the landscape run
    // reaches the upright one.
    for (const char* size : {"1280x720", "750x1334"}) {
        TempFolder dir;
        fs::create_directories(dir / "data" / "Models" / "Local");
        // The copy makes the folder named by the id but not its parents, which is why Models/Local
        // is created first.
        for (auto [id, model] : {std::pair{kCastle, "Castle"}, std::pair{kBalloon, "Balloon"}})
            fs::copy(BuiltAssetFolder() / "FeaturedModels" / model, dir / "data" / "Models" / "Local" / id,
                     fs::copy_options::recursive);
        const fs::path shots = std::getenv("CUBEHARBOR_RENDER_OUT")
                                   ? fs::path(std::getenv("CUBEHARBOR_RENDER_OUT"))
                                   : dir.Path();
        // The size is part of the file name because both rounds may write into the same
        // CUBEHARBOR_RENDER_OUT folder.
        const std::string tag = std::string("ar_") + size;
        auto shot = [&](const char* name) { return (shots / (tag + "_" + name + ".png")).string(); };
        // The steps build on each other: each screenshot is compared with the one before it, so a
        // step moved across a screenshot changes what that comparison proves. The label file
        // ar_texts.txt must be written before ExitButton is clicked, and menu_texts.txt some
        // frames after it.
        const std::string script =
            "frames 5\n"
            "screenshot " +
            shot("1_looking") +
            "\n"
            "wait 2.1\n"
            "screenshot " +
            shot("2_placing") +
            "\n"
            "click ButtonPlaceCreation\nframes 2\n"
            "click SliderButton\nframes 2\n"
            "frames 20\n"
            "click ScaleSlider\n"
            "frames 2\n"
            "screenshot " +
            shot("3_bigger") +
            "\n"
            "click SliderButton\nframes 2\n"
            "click CreationButton\n"
            "frames 20\n"
            "screenshot " +
            shot("4_list") +
            "\n"
            "click Cellbutton" +
            kBalloon +
            "\n"
            "click CreationButton\n"
            "frames 20\n"
            "screenshot " +
            shot("5_switched") +
            "\n"
            "texts " +
            (dir / "ar_texts.txt").string() +
            "\n"
            "click ExitButton\n"
            "frames 6\n"
            "texts " +
            (dir / "menu_texts.txt").string() + "\n";
        WriteText(dir / "script.txt", script);
        const RunResult run = RunWithoutDisplay(
            {CubeharborExecutable().string(), "--headless", "--size", size, "--seed", "3", "--data",
             (dir / "data").string(), "--cache", (dir / "cache").string(), "--language", "English",
             "--open-ar", kCastle, "--script", (dir / "script.txt").string()});
        // A failed run stops the test here, before the decoding below asks for screenshots that
        // may never have been written.
        ASSERT_EQ(run.exitCode, 0) << size << "\n" << run.err;
        const engine::Image looking = engine::ImageCodec::DecodePng(ReadBytes(shot("1_looking")));
        const engine::Image placing = engine::ImageCodec::DecodePng(ReadBytes(shot("2_placing")));
        const engine::Image bigger = engine::ImageCodec::DecodePng(ReadBytes(shot("3_bigger")));
        const engine::Image switched = engine::ImageCodec::DecodePng(ReadBytes(shot("5_switched")));
        // The comparisons ask for more than a fiftieth of the picture: 1280 x 720 is 921600
        // pixels, so more than 18432 must differ.
        const int pixels = looking.width * looking.height;
        EXPECT_GT(Differing(looking, placing), pixels / 50)
            << size << ": the creation appears once the floor is found";
        EXPECT_GT(Differing(placing, bigger), pixels / 50) << size << ": the bigger creation covers more";
        EXPECT_GT(Differing(bigger, switched), pixels / 50) << size << ": another creation stands there";
        EXPECT_NE(ReadText(dir / "ar_texts.txt").find("Hot Air Balloon"), std::string::npos) << size;
        EXPECT_NE(ReadText(dir / "menu_texts.txt").find("Cubeharbor"), std::string::npos)
            << size << ": back in the menu";
    }
}

}  // namespace
}  // namespace app::test
