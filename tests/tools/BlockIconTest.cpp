#include <gtest/gtest.h>

#include <set>
#include <string>

#include "atlas/BlockIcon.h"
#include "atlas/PngEncoding.h"
#include "tools/support/AtlasFixture.h"
#include "tools/support/PngDecoding.h"

using namespace tools_test;

namespace {

engine::Image Icon(ColorCode code) {
    return DecodePng(atlas::EncodePng(atlas::RenderBlockIcon(DecodedAtlas(), code)));
}

Texel PixelOf(const engine::Image& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

double Luma(const Texel& t) {
    return (0.299 * t.r + 0.587 * t.g + 0.114 * t.b) / 255;
}

// Mean brightness of the opaque pixels in a small square around (x, y).
double LumaAround(const engine::Image& image, int x, int y) {
    double sum = 0;
    int count = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            const Texel t = PixelOf(image, x + dx, y + dy);
            if (t.a == 255) {
                sum += Luma(t);
                ++count;
            }
        }
    return count ? sum / count : -1;
}

// Points well inside the three visible faces of a 128-pixel icon.
constexpr int kTopX = 64, kTopY = 32;
constexpr int kLeftX = 36, kLeftY = 80;
constexpr int kRightX = 92, kRightY = 80;

}  // namespace

TEST(BlockIcon, IsASquareCubeOnATransparentBackground) {
    const engine::Image icon = Icon(ColorCode::Stone);
    ASSERT_EQ(icon.width, 128);
    ASSERT_EQ(icon.height, 128);
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {4, 64}, {123, 64}}) {
        EXPECT_EQ(PixelOf(icon, x, y).a, 0) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{kTopX, kTopY}, {kLeftX, kLeftY}, {kRightX, kRightY}, {64, 64}}) {
        EXPECT_EQ(PixelOf(icon, x, y).a, 255) << x << "," << y;
    }
}

TEST(BlockIcon, SidesAreShadedDarkerThanTheTop) {
    // Dirt looks the same on every face, so any difference is the shading.
    const engine::Image icon = Icon(ColorCode::Dirt);
    const double top = LumaAround(icon, kTopX, kTopY);
    const double left = LumaAround(icon, kLeftX, kLeftY);
    const double right = LumaAround(icon, kRightX, kRightY);
    EXPECT_GT(top, left);
    EXPECT_GT(left, right);
}

TEST(BlockIcon, ShowsEachFaceWithItsOwnTile) {
    const engine::Image icon = Icon(ColorCode::GrassBlock);
    const Texel top = PixelOf(icon, kTopX, kTopY);
    EXPECT_GT(top.g, top.r);
    EXPECT_GT(top.g, top.b);
    // Low on the sides the grass block is earth.
    const Texel side = PixelOf(icon, kLeftX, kLeftY + 20);
    EXPECT_GT(side.r, side.g);
    EXPECT_GT(side.g, side.b);
}

TEST(BlockIcon, SamplesTexelsWithoutBlending) {
    // Nearest-neighbour sampling makes each face show only shaded copies of its tile's texels, so an
    // icon holds no more colours than its three visible tiles times their shades (plus the edge
    // pixels where a far face meets a near one: none for an opaque kind).
    const ColorCode code = ColorCode::GoldBlock;
    const engine::Image icon = Icon(code);
    std::set<uint32_t> iconColors;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const Texel t = PixelOf(icon, x, y);
            if (t.a) iconColors.insert(t.r << 16 | t.g << 8 | t.b);
        }
    std::set<uint32_t> tileColors;
    for (const Texel& t : TileAt(DecodedAtlas(), static_cast<int>(code), 0))
        tileColors.insert(t.r << 16 | t.g << 8 | t.b);
    EXPECT_LE(iconColors.size(), tileColors.size() * 3);
}

TEST(BlockIcon, SeeThroughKindsShowTheirTransparency) {
    for (ColorCode code :
         {ColorCode::Glass, ColorCode::Water, ColorCode::StainedGlassRed, ColorCode::OakLeaves}) {
        SCOPED_TRACE(std::string(ColorCodeName(code)));
        const engine::Image icon = Icon(code);
        int seeThrough = 0;
        for (int y = 40; y < 100; ++y)
            for (int x = 30; x < 98; ++x) seeThrough += PixelOf(icon, x, y).a < 255;
        EXPECT_GT(seeThrough, 100);
    }
    // Through clear glass the far edges of the cube show: the pixel at the hidden back corner is part
    // of the frame, where an opaque block would hide it behind its near faces.
    const engine::Image glass = Icon(ColorCode::Glass);
    EXPECT_GT(PixelOf(glass, 64, 66).a, 0);
}
