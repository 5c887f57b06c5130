// Pixel art from pictures: pixels of the kinds' own colours become those kinds where the placement puts
// them (a wall facing the camera, or the floor), transparent pixels stay empty, a JPEG's patches of colour
// survive its loss, a picture is scaled to the asked size on its longer side (never up), and on a
// photo-like gradient every choice is the nearest kind by a plain search over every kind. The colour
// space against Ottosson's published OKLab values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <tuple>

#include "engine/ImageCodec.h"
#include "formats/Errors.h"
#include "import/picture/NearestKind.h"
#include "import/picture/Oklab.h"
#include "import/picture/PictureImport.h"
#include "model/KindColors.h"
#include "support/Files.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
namespace test = test_support;

// Splits 0xRRGGBB into the image's bytes in the order red, green, blue, alpha: 0x00FF00 is stored
// as 0, 255, 0 and, unless told otherwise, an opaque 255.
void SetPixel(engine::Image& image, int x, int y, uint32_t rgb, uint8_t alpha = 255) {
    uint8_t* p = image.Pixel(x, y);
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
    p[3] = alpha;
}

// PNG is lossless, so the reader under test sees exactly the colours that SetPixel stored.
std::vector<uint8_t> Png(const engine::Image& image) {
    return engine::ImageCodec::EncodePng(image);
}

// An order for positions as map keys: x decides first, then y, then z, so two keys count as the
// same only when all three agree.
struct Before {
    bool operator()(const Vector3i& a, const Vector3i& b) const {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};
using Places = std::map<Vector3i, ColorCode, Before>;

// Indexes the blocks by position for lookups. Two blocks in one place would collapse into the
// later one, so a duplicate shows only in the size of picture.blocks, not here.
Places ByPlace(const PictureBlocks& picture) {
    Places places;
    for (const PositionBlock& block : picture.blocks) places[block.Position()] = block.ColorCode();
    return places;
}

// The nearest kind by comparing with every kind that has a flat colour, the lower value on a tie.
ColorCode BruteForceNearest(uint32_t rgb) {
    // Squared distances are enough, because leaving out the root doesn't change which one is
    // smallest.
    const Oklab colour = ToOklab(rgb);
    ColorCode best = ColorCode::Clear;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int value = 1; value < kColorCodeCount; ++value) {
        const auto kind = static_cast<ColorCode>(value);
        if (!HasFlatColour(kind)) continue;
        const float d = SquaredDistance(colour, ToOklab(GetKindRgb(kind)));
        // Strictly less, with values visited in ascending order, is what leaves a tie with the
        // lower value. The infinite start lets the first flat-coloured kind in.
        if (d < bestDistance) {
            bestDistance = d;
            best = kind;
        }
    }
    return best;
}

const ColorCode kSome[] = {ColorCode::ConcreteWhite, ColorCode::ConcreteRed,   ColorCode::TerracottaCyan,
                           ColorCode::GoldBlock,     ColorCode::OakWoodPlanks, ColorCode::ConcreteBlack};

TEST(PictureImport, PixelsOfTheKindsColoursBecomeThoseKindsFacingTheCamera) {
    engine::Image image(6, 3);
    // The kinds shift by one on each row: row 0 starts at kSome[0], row 2 at kSome[2]. A picture
    // that came out mirrored or upside down would therefore not match.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 3; ++y) SetPixel(image, x, y, GetKindRgb(kSome[(x + y) % 6]));
    SetPixel(image, 2, 1, 0x00FF00, 100);  // transparent enough to leave empty
    for (const PicturePlacement placement : {PicturePlacement::Wall, PicturePlacement::Floor}) {
        SCOPED_TRACE(placement == PicturePlacement::Wall ? "wall" : "floor");
        // The asked size of 16 exceeds the picture's 6 pixels, so nothing is scaled and each pixel
        // stands for one block. That leaves 18 pixels less the transparent one, 17 blocks in a
        // cube of 6.
        const PictureBlocks picture = ReadPicture(Png(image), {.size = 16, .placement = placement});
        EXPECT_EQ(picture.buildSize, 6);
        ASSERT_EQ(picture.blocks.size(), 17u);
        const Places places = ByPlace(picture);
        // Row 0 is the picture's top, hence 2 - y. The wall stands at z = 6 / 2 = 3. The floor's
        // three rows leave 3 of the 6 cells free, so they start at z = (6 - 3) / 2 = 1, and the
        // top row lies at z = 3.
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 3; ++y) {
                // Centred along the other axis of the cube: the wall in its middle, the floor's rows.
                const Vector3i at =
                    placement == PicturePlacement::Wall ? Vector3i(x, 2 - y, 3) : Vector3i(x, 0, 1 + 2 - y);
                if (x == 2 && y == 1) {
                    EXPECT_FALSE(places.count(at));
                    continue;
                }
                ASSERT_TRUE(places.count(at)) << at.ToString();
                EXPECT_EQ(places.at(at), kSome[(x + y) % 6]) << at.ToString();
            }
        EXPECT_EQ(picture.lines.back(), "1 x transparent pixels -> no block");
    }
}

TEST(PictureImport, AJpegKeepsItsPatchesOfColour) {
    test::TempFolder folder;
    // Patches of 16 pixels for JPEG's 8-pixel blocks; the picture itself made by ImageMagick.
    std::string draw;
    // Rectangle corners are inclusive, so patch i covers x from i * 16 to i * 16 + 15; patch 2
    // covers 32 to 47.
    for (int i = 0; i < 6; ++i) {
        // Room for the hash sign, six digits and the terminating zero. The padding to six digits
        // keeps a colour with little or no red valid.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", GetKindRgb(kSome[i]));
        draw += std::string("fill ") + colour + " rectangle " + std::to_string(i * 16) + ",0 " +
                std::to_string(i * 16 + 15) + ",15 ";
    }
    const fs::path file = folder / "patches.jpg";
    ASSERT_EQ(test::RunProgram(
                  {"convert", "-size", "96x16", "xc:white", "-draw", draw, "-quality", "90", file.string()})
                  .exitCode,
              0);
    // The size equals the picture's width, so no scaling mixes neighbouring patches, and the
    // placement is left at its default, the wall.
    const PictureBlocks picture = ReadPicture(test::ReadBytes(file), {.size = 96});
    ASSERT_EQ(picture.width, 96);
    const Places places = ByPlace(picture);
    // Looks at the middle of each patch, away from edges where JPEG bleeds colours: column i * 16
    // + 8 and pixel row 8, which is y = 7, on the wall at z = 96 / 2 = 48.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(places.at(Vector3i(i * 16 + 8, 15 - 8, 48)), kSome[i]) << i;
}

TEST(PictureImport, ALargeJpegMadeSmallKeepsItsHalves) {
    // Decoded at an eighth of its size, then made 8 blocks wide: each half stays its own colour.
    test::TempFolder folder;
    char left[8], right[8];
    std::snprintf(left, sizeof left, "#%06X", GetKindRgb(ColorCode::ConcreteYellow));
    std::snprintf(right, sizeof right, "#%06X", GetKindRgb(ColorCode::ConcreteBlue));
    const fs::path file = folder / "large.jpg";
    // The canvas starts in the right colour and the left half is painted over it. The border at x
    // = 400 falls exactly between blocks 3 and 4, at 100 pixels a block, so no block has to
    // average both colours.
    ASSERT_EQ(test::RunProgram({"convert", "-size", "800x400", std::string("xc:") + right, "-fill", left,
                                "-draw", "rectangle 0,0 399,399", "-quality", "92", file.string()})
                  .exitCode,
              0);
    const PictureBlocks picture = ReadPicture(test::ReadBytes(file), {.size = 8});
    ASSERT_EQ(picture.width, 8);
    ASSERT_EQ(picture.height, 4);
    for (const PositionBlock& block : picture.blocks)
        EXPECT_EQ(block.ColorCode(),
                  block.Position().x < 4 ? ColorCode::ConcreteYellow : ColorCode::ConcreteBlue)
            << block.Position().ToString();
}

TEST(PictureImport, TheLongerSideIsScaledToTheSizeAndNeverUp) {
    // The shorter side follows the longer one's scale: 300 x 150 at 32 gives 150 * 32 / 300 = 16.
    // For 999 x 2 at 40 that would be about 0.08, so the height is held at 1 instead of vanishing.
    // 10 x 5 is already below 32 and keeps its size.
    const struct Case {
        int width, height, size;
        int blocksWide, blocksHigh;
    } cases[] = {{300, 150, 32, 32, 16},
                 {150, 300, 32, 16, 32},
                 {10, 5, 32, 10, 5},
                 {999, 2, 40, 40, 1},
                 {7, 7, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " +
                     std::to_string(c.size));
        engine::Image image(c.width, c.height);
        // With one opaque colour everywhere, averaging pixels can't change it, so every block must
        // be this kind at any scale.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) SetPixel(image, x, y, GetKindRgb(ColorCode::ConcreteBlue));
        const PictureBlocks picture = ReadPicture(Png(image), {.size = c.size});
        EXPECT_EQ(picture.width, c.blocksWide);
        EXPECT_EQ(picture.height, c.blocksHigh);
        EXPECT_EQ(picture.buildSize, std::max(c.blocksWide, c.blocksHigh));
        EXPECT_EQ(picture.blocks.size(), static_cast<size_t>(c.blocksWide * c.blocksHigh));
        for (const PositionBlock& block : picture.blocks)
            EXPECT_EQ(block.ColorCode(), ColorCode::ConcreteBlue);
    }
}

TEST(PictureImport, OnAPhotoLikeGradientEveryChoiceIsTheNearestKind) {
    // Smooth colours everywhere, with the ripples a photo has: every hue, light and dark.
    engine::Image image(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The ripples push red and green past both ends, red from about -20 to 275. Clamping
            // comes before the cast because converting a negative double to an unsigned integer is
            // undefined.
            const auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); };
            const uint32_t r = channel(x + 20 * std::sin(y / 9.0));
            const uint32_t g = channel(y + 25 * std::cos(x / 13.0));
            const uint32_t b = channel(128 + 120 * std::sin((x + y) / 40.0));
            SetPixel(image, x, y, r << 16 | g << 8 | b);
        }
    // At 256 the picture isn't scaled, so each block can be traced back to exactly one pixel.
    const PictureBlocks picture = ReadPicture(Png(image), {.size = 256});
    ASSERT_EQ(picture.blocks.size(), 256u * 256u);
    size_t kinds = 0;
    std::map<ColorCode, int> used;
    for (const PositionBlock& block : picture.blocks) {
        const Vector3i& p = block.Position();
        // Undoes the wall's flip: a block at y = 255 came from pixel row 0.
        const uint8_t* pixel = image.Pixel(p.x, 255 - p.y);
        const uint32_t rgb = uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2];
        // ASSERT stops at the first wrong block instead of reporting up to 65536 of them.
        ASSERT_EQ(block.ColorCode(), BruteForceNearest(rgb)) << p.ToString();
        if (used[block.ColorCode()]++ == 0) ++kinds;
    }
    // Guards the test itself: agreement would prove little if the gradient touched only a few
    // kinds.
    EXPECT_GT(kinds, 20u) << "the gradient reaches many kinds";
}

TEST(PictureImport, TheSearchAgreesWithComparingEveryKindOnRandomColours) {
    const NearestKind nearest;
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Keeps the low 24 bits, a colour in the form 0xRRGGBB.
        const uint32_t rgb = random() & 0xFFFFFF;
        ASSERT_EQ(nearest.Of(rgb), BruteForceNearest(rgb)) << std::hex << rgb;
    }
    // A kind's own colour lies at distance zero, so this also requires that no two candidates
    // share a colour: a single answer couldn't match both.
    for (const NearestKind::Candidate& c : nearest.Candidates()) {
        EXPECT_TRUE(HasFlatColour(c.kind));
        EXPECT_EQ(nearest.Of(GetKindRgb(c.kind)), c.kind) << "a kind's own colour is itself";
    }
}

TEST(PictureImport, OklabMatchesThePublishedValues) {
    const struct Case {
        uint32_t rgb;
        Oklab lab;
    } cases[] = {{0xFFFFFF, {1.0f, 0.0f, 0.0f}},
                 {0xFF0000, {0.62796f, 0.22486f, 0.12585f}},
                 {0x00FF00, {0.86644f, -0.23389f, 0.17950f}},
                 {0x0000FF, {0.45201f, -0.03246f, -0.31153f}},
                 {0x000000, {0.0f, 0.0f, 0.0f}}};
    // The tolerance of 2e-4 leaves room for float rounding and for expected values given to five
    // decimals.
    for (const Case& c : cases) {
        const Oklab lab = ToOklab(c.rgb);
        EXPECT_NEAR(lab.L, c.lab.L, 2e-4) << std::hex << c.rgb;
        EXPECT_NEAR(lab.a, c.lab.a, 2e-4) << std::hex << c.rgb;
        EXPECT_NEAR(lab.b, c.lab.b, 2e-4) << std::hex << c.rgb;
    }
}

TEST(PictureImport, WhatIsNoPictureOrNoSizeIsRefused) {
    engine::Image image(4, 4);
    const std::vector<uint8_t> good = Png(image);
    std::vector<uint8_t> huge = good;
    // In a PNG the width is the big-endian number at bytes 16 to 19, after the signature and the
    // header chunk's length and type. The chunk's checksum isn't updated, so the size has to be
    // refused before any complaint about that.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // a width of 65536
    const struct Case {
        std::vector<uint8_t> bytes;
        int size;
        const char* message;
    } cases[] = {{{'h', 'e', 'l', 'l', 'o'}, 16, "Not a PNG"},
                 {{0xFF, 0xD8, 0xFF, 0xE0, 1, 2}, 16, "JPEG"},
                 {huge, 16, "too large"},
                 {good, 0, "outside 1 to 256"},
                 {good, 257, "outside 1 to 256"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Only FormatError is caught. Any other exception leaves the loop and fails the test, so
        // the type of the error is checked along with its message.
        try {
            ReadPicture(c.bytes, {.size = c.size});
            ADD_FAILURE() << "read";
        } catch (const formats::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace importing
