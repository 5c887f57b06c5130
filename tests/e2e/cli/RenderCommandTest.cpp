// `cubeharbor render`, run as a user would run it, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/headless/EditorScene.h"
#include "engine/Camera.h"
#include "engine/ImageCodec.h"
#include "engine/Screen.h"
#include "model/KindColors.h"
#include "storage/Database.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Runs the built `cubeharbor render` without a display and judges it by exit code, printed text
// and the files left behind. Each test makes its creation folders in its own TempFolder, passes
// arguments through Render and reads the result back. Where colours matter the PNG is loaded, and
// PixelOf projects known world points with EditorScene's camera to find the pixels to look at.
// Success exits 0, bad input exits 1 and wrong usage exits 2, the last two without a new picture.
RunResult Render(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {CubeharborExecutable().string(), "render"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunWithoutDisplay(argv);
}

// A red concrete column in the middle of an 8-cell build.
std::vector<PositionBlock> Column() {
    std::vector<PositionBlock> blocks;
    // Cells (4, 0, 4) to (4, 4, 4): the column stands on the floor and its upper face lies five
    // cells up, which the first test counts on when it picks the points to sample.
    for (int y = 0; y < 5; ++y) blocks.push_back({ColorCode::ConcreteRed, 4, y, 4});
    return blocks;
}

// Where the render's camera (the editor camera's start pose on a square screen) shows a world point.
Vector2 PixelOf(const Vector3& world, int size) {
    // The screen size is shared state, so it is set before the scene is built and the point
    // projected. It must equal the size of the picture being read, or the pixel belongs to another
    // view.
    engine::Screen::SetSize(size, size);
    EditorScene scene;
    return Vector2(scene.camera().WorldToScreenPoint(world));
}

TEST(RenderCommand, DrawsTheCreationOnItsShowcaseUnderTheSky) {
    TempFolder dir;
    const fs::path creation = WriteCreationFolder(dir / "column", Column(), 8);
    for (int size : {200, 400}) {
        SCOPED_TRACE(size);
        const fs::path picture = dir / ("column-" + std::to_string(size) + ".png");
        std::vector<std::string> args = {creation.string(), "-o", picture.string()};
        // Size 400 is left to the command's default, so the second round also checks that a
        // picture made without --size is 400 x 400.
        if (size != 400) args.insert(args.end(), {"--size", std::to_string(size)});
        const RunResult r = Render(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, picture.string() + "\n");
        EXPECT_EQ(r.err, "") << "nothing but failures goes to standard error";
        const engine::Image image = engine::ImageCodec::LoadPng(picture.string());
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);

        // The build spans -1 to 1 on each axis, so one of its 8 cells is 0.25 wide. The side point
        // comes out at (0.125, -0.375, 0), on the column's face at the low z edge of cell 4, and
        // the top point at (0.125, 0.25, 0.125), the middle of the upper face.
        const float cell = 2.0f / 8;
        // The column's side facing the camera, half-way up, and its top.
        const Rgb side = PixelAt(image, PixelOf({-1 + 4.5f * cell, -1 + 2.5f * cell, -1 + 4 * cell}, size));
        const Rgb top = PixelAt(image, PixelOf({-1 + 4.5f * cell, -1 + 5 * cell, -1 + 4.5f * cell}, size));
        EXPECT_TRUE(IsRed(side)) << side.r << "," << side.g << "," << side.b;
        EXPECT_TRUE(IsRed(top)) << top.r << "," << top.g << "," << top.b;
        // The grass floor beside the column, the sky in the corners.
        const Rgb grass = PixelAt(image, PixelOf({-1 + 1.5f * cell, -1, -1 + 1.5f * cell}, size));
        EXPECT_TRUE(IsGrass(grass)) << grass.r << "," << grass.g << "," << grass.b;
        // One pixel in from two opposite corners: (1, 1) and (198, 198) at size 200.
        for (Vector2 corner : {Vector2(1, 1), Vector2(size - 2, size - 2)}) {
            const Rgb c = PixelAt(image, corner);
            EXPECT_TRUE(IsSky(c)) << c.r << "," << c.g << "," << c.b;
        }
    }
}

// How far a pixel's hue is from a colour's: the distance between the two after scaling each to unit
// brightness, so that light and shade do not count.
float HueDistance(const Rgb& pixel, const engine::Color& colour) {
    const Vector3 p(static_cast<float>(pixel.r), static_cast<float>(pixel.g), static_cast<float>(pixel.b));
    const Vector3 c(colour.x, colour.y, colour.z);
    // The lower bound of 1 keeps a black pixel from dividing by zero: it stays (0, 0, 0) and lands
    // at distance 1 from any colour. The colour has no such bound, so it must not be black. Pixels
    // (200, 0, 200) and (100, 0, 100) both scale to about (0.71, 0, 0.71) and so count as the same
    // hue.
    return glm::distance(p / std::max(glm::length(p), 1.0f), c / glm::length(c));
}

TEST(RenderCommand, TubesShowInTheColourOfTheirKind) {
    TempFolder dir;
    // This makes the folder with an empty build; the save further down writes the data with the
    // tubes and still no blocks, so the blocks cannot supply the colours counted.
    const fs::path creation = WriteCreationFolder(dir / "tubes", {}, 8);
    // Two thick tubes across the build, one above the other, each of its own kind; neither colour is
    // near the sky's, the grass's or the soil's.
    const ColorCode kinds[] = {ColorCode::ConcreteMagenta, ColorCode::ConcreteYellow};
    std::vector<Database::FreeformShape> shapes;
    for (int i = 0; i < 2; ++i) {
        // Heights -0.6 and 0.1, both within the build's -1 to 1 and far enough apart for the tubes
        // not to touch.
        const float y = -0.6f + 0.7f * static_cast<float>(i);
        shapes.push_back(
            {kinds[i], PolylineShape::Circle, {{{-0.6f, y, 0.0f}, 0.25f}, {{0.6f, y, 0.0f}, 0.25f}}});
    }
    Database::SaveBrixmoldFileToAbsolutePath(creation.string(), {}, {8, 8, 8}, shapes);
    const fs::path picture = dir / "tubes.png";
    const RunResult r = Render({creation.string(), "-o", picture.string(), "--size", "200"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const engine::Image image = engine::ImageCodec::LoadPng(picture.string());
    for (ColorCode kind : kinds) {
        // The 400 asked for below is under a quarter of a tube's 70 x 25 = 1750 pixels, which
        // leaves room for those whose hue the light moves further than 0.06.
        int inKindsColour = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = image.Pixel(x, y);
                if (HueDistance({p[0], p[1], p[2]}, GetKindColor(kind)) < 0.06f) ++inKindsColour;
            }
        // Each tube covers about 70 x 25 pixels of the picture, much of it in light or shade.
        EXPECT_GT(inKindsColour, 400) << static_cast<int>(kind);
    }
}

TEST(RenderCommand, OneCreationAlwaysGivesTheSamePicture) {
    TempFolder dir;
    std::vector<PositionBlock> blocks = Column();
    // A floor over the whole 16 x 16 build, Stone where x + z is below 10 and Glass elsewhere, so
    // that the compared pictures hold more than one kind.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            blocks.push_back({x + z < 10 ? ColorCode::Stone : ColorCode::Glass, x, 0, z});
    const fs::path creation = WriteCreationFolder(dir / "mixed", blocks, 16);
    // Two separate processes draw the same folder, so anything that varied from run to run would
    // show up as differing bytes.
    ASSERT_EQ(Render({creation.string(), "-o", (dir / "a.png").string(), "--size", "96"}).exitCode, 0);
    ASSERT_EQ(Render({creation.string(), "-o", (dir / "b.png").string(), "--size", "96"}).exitCode, 0);
    EXPECT_EQ(ReadText(dir / "a.png"), ReadText(dir / "b.png"));
}

TEST(RenderCommand, BadInputExitsWithOneLineAndWritesNothing) {
    TempFolder dir;
    const fs::path good = WriteCreationFolder(dir / "good", Column(), 8);
    fs::create_directories(dir / "broken");
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before the command runs.
    std::ofstream(dir / "broken" / "Data.brixmold") << "not a creation";
    const fs::path huge = WriteCreationFolder(dir / "huge", {}, 300);

    // The first three cases name a creation that cannot be used; the last two pair a good creation
    // with an output that must be refused. `message` is a part of the one error line expected.
    struct Case {
        std::string folder, output, message;
    } cases[] = {
        {(dir / "missing").string(), (dir / "out.png").string(), "no creation file"},
        {(dir / "broken").string(), (dir / "out.png").string(), (dir / "broken" / "Data.brixmold").string()},
        {huge.string(), (dir / "out.png").string(), "build size 300"},
        {good.string(), (dir / "no such folder" / "out.png").string(), "no folder"},
        {good.string(), (good / "Preview.png").string(), "the creation's own Preview.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " -> " + c.output);
        const RunResult r = Render({c.folder, "-o", c.output});
        EXPECT_EQ(r.exitCode, 1);
        ExpectOneErrorLine(r, c.message);
        EXPECT_FALSE(fs::exists(dir / "out.png"));
        // The missing output folder must not be created on the way to the failure either.
        EXPECT_FALSE(fs::exists(dir / "no such folder"));
    }

    // A picture already there stays as it was when the new one cannot be made.
    std::ofstream(dir / "kept.png") << "earlier picture";
    EXPECT_EQ(Render({(dir / "missing").string(), "-o", (dir / "kept.png").string()}).exitCode, 1);
    EXPECT_EQ(ReadText(dir / "kept.png"), "earlier picture");
}

// The picture's format follows the file's extension; a folder gets the creation's name as a PNG.
TEST(RenderCommand, WritesJpegOrPngByTheExtension) {
    TempFolder dir;
    const fs::path good = WriteCreationFolder(dir / "good", Column(), 8);
    // Only the opening bytes are compared, which is enough to tell the two formats apart whatever
    // the file is called.
    const std::vector<uint8_t> kPng = {0x89, 'P', 'N', 'G'}, kJpeg = {0xFF, 0xD8, 0xFF};
    struct Case {
        std::string output, written;
        std::vector<uint8_t> signature;
    } cases[] = {
        {"a.png", "a.png", kPng},
        {"b.jpg", "b.jpg", kJpeg},
        {"c.JPEG", "c.JPEG", kJpeg},
        {dir.Path().string() + "/", "New Creation.png", kPng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        // The folder case is an absolute path already; the bare file names are placed in the
        // temporary folder.
        const fs::path output = fs::path(c.output).is_absolute() ? fs::path(c.output) : dir / c.output;
        const RunResult r = Render({good.string(), "-o", output.string(), "--size", "32"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<uint8_t> bytes = ReadBytes(dir / c.written);
        // std::equal reads as many bytes from the file as the signature has, so a shorter file has
        // to end the test first.
        ASSERT_GE(bytes.size(), c.signature.size());
        EXPECT_TRUE(std::equal(c.signature.begin(), c.signature.end(), bytes.begin()));
    }
    // An extension that is not supported, none at all, and a .png that is not the last extension:
    // each is wrong usage, hence exit 2 and not 1.
    for (const char* refused : {"d.bmp", "e", "f.png.txt"}) {
        SCOPED_TRACE(refused);
        const RunResult r = Render({good.string(), "-o", (dir / refused).string()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(".png, .jpg or .jpeg"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / refused));
    }
}

TEST(RenderCommand, WrongUsageExitsWithTwo) {
    TempFolder dir;
    const fs::path good = WriteCreationFolder(dir / "good", Column(), 8);
    // In order: no output, no creation, a size of zero, a size that is no number, a size out of
    // range, an unknown option, and two creations.
    const std::vector<std::vector<std::string>> cases = {
        {good.string()},
        {"-o", (dir / "x.png").string()},
        {good.string(), "-o", (dir / "x.png").string(), "--size", "0"},
        {good.string(), "-o", (dir / "x.png").string(), "--size", "abc"},
        {good.string(), "-o", (dir / "x.png").string(), "--size", "5000"},
        {good.string(), "-o", (dir / "x.png").string(), "--bogus"},
        {good.string(), good.string(), "-o", (dir / "x.png").string()},
    };
    for (const auto& args : cases) {
        const RunResult r = Render(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
    }
    // One check after the loop is enough, since each case that names an output names this file.
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

}  // namespace
}  // namespace app::test
