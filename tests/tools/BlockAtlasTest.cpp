/*
 * Checks the drawn block atlas as a picture, after it has been decoded back into texels. Each
 * block kind owns the row numbered by its ColorCode value, and the columns of that row hold the
 * tiles its faces use. The tests cut tiles out with TileAt and reduce them to counts of texels
 * that pass a predicate, or to a mean colour, then compare those with thresholds. This leaves the
 * drawing free to change in detail while keeping each kind recognisable. The last test builds the
 * atlas itself, to compare encoded bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "atlas/BlockAtlas.h"
#include "atlas/PngEncoding.h"
#include "model/Palette.h"
#include "tools/support/AtlasFixture.h"

using namespace tools_test;

namespace {

// Loops over the kinds run from 1 to this value inclusive; row 0 belongs to Clear, which has to
// stay empty.
constexpr int kLastKind = kColorCodeCount - 1;

ColorCode Kind(int value) {
    return static_cast<ColorCode>(value);
}
std::string NameOf(int value) {
    return std::string(ColorCodeName(Kind(value)));
}

// These kinds are cut out rather than solid, so the coverage test asks less of them than of other
// opaque kinds.
bool IsLeaves(ColorCode code) {
    return code == ColorCode::OakLeaves || code == ColorCode::BirchLeaves ||
           code == ColorCode::JungleLeaves || code == ColorCode::AcaciaLeaves ||
           code == ColorCode::SpruceLeaves || code == ColorCode::DarkOakLeaves;
}

bool Opaque(const Texel& t) {
    return t.a == 255;
}
bool Clear(const Texel& t) {
    return t.a == 0;
}
// Both bounds are strict, so a texel is exactly one of Opaque, Clear and Translucent.
bool Translucent(const Texel& t) {
    return t.a > 0 && t.a < 255;
}
bool GreenDominant(const Texel& t) {
    return t.g > t.r && t.g > t.b;
}
// The margin of 30 keeps out greys that merely lean warm: (120, 85, 55) passes with a difference
// of 65, while (90, 85, 80) fails with 10.
bool EarthBrown(const Texel& t) {
    return t.r > t.g && t.g > t.b && t.r - t.b > 30;
}

struct Mean {
    double r = 0, g = 0, b = 0, a = 0;
    // Perceived brightness with the Rec. 601 weights, scaled to 0..1; pure red (255, 0, 0) gives
    // 0.299.
    double Luma() const { return (0.299 * r + 0.587 * g + 0.114 * b) / 255; }
    // Saturation as in HSV: (200, 100, 50) gives 150 / 200 = 0.75. Black has no highest channel to
    // divide by and counts as 0.
    double Saturation() const {
        double high = std::max({r, g, b});
        double low = std::min({r, g, b});
        return high > 0 ? (high - low) / high : 0;
    }
};

// A plain average per channel, not weighted by alpha, so the stored colour of clear texels counts
// as much as that of opaque ones. The tile must not be empty, as its size is the divisor.
Mean MeanOf(const TilePixels& tile) {
    Mean mean;
    for (const Texel& t : tile) {
        mean.r += t.r;
        mean.g += t.g;
        mean.b += t.b;
        mean.a += t.a;
    }
    const double n = static_cast<double>(tile.size());
    return {mean.r / n, mean.g / n, mean.b / n, mean.a / n};
}

TilePixels FrontTile(ColorCode code) {
    return TileAt(DecodedAtlas(), static_cast<int>(code), 0);
}
// Asks FaceColumn for the column instead of assuming one, since a kind with several faces can keep
// its side away from column 0.
TilePixels SideTile(ColorCode code) {
    return TileAt(DecodedAtlas(), static_cast<int>(code), FaceColumn(code, SignedAxis::PosX));
}

}  // namespace

TEST(BlockAtlas, IsAnRgbaPictureOf8By128Tiles) {
    const engine::Image& atlas = DecodedAtlas();
    // 8 columns of 16 texels make 128, and 128 rows of 16 make 2048.
    EXPECT_EQ(atlas.width, 128);
    EXPECT_EQ(atlas.height, 2048);
}

TEST(BlockAtlas, EveryKindIsDrawnInEachColumnItsFacesUse) {
    for (int value = 1; value <= kLastKind; ++value) {
        const ColorCode code = Kind(value);
        for (int column : UsedColumns(code)) {
            SCOPED_TRACE(NameOf(value) + " column " + std::to_string(column));
            const TilePixels tile = TileAt(DecodedAtlas(), value, column);
            // The order of the branches matters: a kind the palette calls transparent is held only
            // to this first bar. A one-texel frame around a 16 by 16 tile has 4 * 15 = 60 texels.
            if (Palette::IsTransparent(code)) {
                // At least a frame's worth of visible pixels.
                EXPECT_GE(256 - CountIf(tile, Clear), 60);
            } else if (IsLeaves(code)) {
                EXPECT_GE(CountIf(tile, Opaque), 256 / 2);
            } else {
                EXPECT_EQ(CountIf(tile, Opaque), 256);
            }
            std::set<uint32_t> colors;
            // Packs all four channels into one key, so two texels that differ only in alpha count
            // as two colours.
            for (const Texel& t : tile) colors.insert(t.r << 24 | t.g << 16 | t.b << 8 | t.a);
            EXPECT_GE(colors.size(), 3u) << "a flat tile reads as a placeholder";
        }
    }
}

TEST(BlockAtlas, ClearAndRowsPastTheLastKindAreEmpty) {
    const engine::Image& atlas = DecodedAtlas();
    // The Clear row, the first row after the last kind, and the last row of the atlas.
    for (int row : {0, kColorCodeCount, 127}) {
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(CountIf(TileAt(atlas, row, column), Clear), 256)
                << "row " << row << " column " << column;
        }
    }
}

TEST(BlockAtlas, UnusedColumnsRepeatTheColumnBeforeThem) {
    for (int value = 1; value <= kLastKind; ++value) {
        const std::vector<int> used = UsedColumns(Kind(value));
        for (int column = 1; column < 8; ++column) {
            if (std::find(used.begin(), used.end(), column) != used.end()) continue;
            // Comparing with the direct neighbour is enough, because equality carries along the
            // row: if a kind uses columns 0 and 1, columns 2 to 7 must all equal column 1.
            EXPECT_EQ(TileAt(DecodedAtlas(), value, column), TileAt(DecodedAtlas(), value, column - 1))
                << NameOf(value) << " column " << column;
        }
    }
}

TEST(BlockAtlas, KindsWithSeveralFacesShowDifferentTilesOnThem) {
    int kindsWithSeveralFaces = 0;
    for (int value = 1; value <= kLastKind; ++value) {
        const std::vector<int> used = UsedColumns(Kind(value));
        kindsWithSeveralFaces += used.size() > 1;
        for (size_t i = 0; i < used.size(); ++i)
            for (size_t j = i + 1; j < used.size(); ++j)
                EXPECT_NE(TileAt(DecodedAtlas(), value, used[i]), TileAt(DecodedAtlas(), value, used[j]))
                    << NameOf(value) << " columns " << used[i] << " and " << used[j];
    }
    // Grass, smooth sandstone and the six logs.
    EXPECT_EQ(kindsWithSeveralFaces, 8);
}

TEST(BlockAtlas, EveryKindLooksDifferentFromEveryOther) {
    // Mean difference per pixel and channel between the kinds' main tiles.
    std::vector<TilePixels> tiles;
    for (int value = 1; value <= kLastKind; ++value) tiles.push_back(FrontTile(Kind(value)));
    // tiles[i] holds the kind with value i + 1, as Clear was skipped when filling the list; hence
    // the + 1 in the names below.
    for (int i = 0; i < kLastKind; ++i) {
        for (int j = i + 1; j < kLastKind; ++j) {
            double difference = 0;
            for (size_t p = 0; p < tiles[i].size(); ++p) {
                const Texel& a = tiles[i][p];
                const Texel& b = tiles[j][p];
                difference +=
                    std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
            }
            // The sum is spread over 256 * 4 = 1024 channel values. Two tiles that differ by 16 in
            // one channel everywhere average exactly 4.0 and still fail; the difference has to be
            // larger.
            EXPECT_GT(difference / (tiles[i].size() * 4), 4.0) << NameOf(i + 1) << " and " << NameOf(j + 1);
        }
    }
}

TEST(BlockAtlas, ColourFamilyMembersDoNotCollapseIntoEachOther) {
    // Told apart at a glance in the block picker: by their overall colour.
    for (ColorCode first : {ColorCode::ConcreteWhite, ColorCode::StainedGlassWhite,
                            ColorCode::TerracottaWhite, ColorCode::GlazedTerracottaWhite}) {
        // Each family must occupy 16 consecutive ColorCode values starting at its white member,
        // since the others are reached by adding the dye number.
        for (int i = 0; i < 16; ++i) {
            for (int j = i + 1; j < 16; ++j) {
                const Mean a = MeanOf(FrontTile(Kind(static_cast<int>(first) + i)));
                const Mean b = MeanOf(FrontTile(Kind(static_cast<int>(first) + j)));
                const double distance = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                                                  (a.b - b.b) * (a.b - b.b));
                // Straight-line distance in RGB on the 0 to 255 scale. Means that differ by 7 in
                // every channel are about 12.1 apart and pass; by 6, about 10.4, and fail.
                EXPECT_GT(distance, 12.0)
                    << NameOf(static_cast<int>(first) + i) << " and " << NameOf(static_cast<int>(first) + j);
            }
        }
    }
}

TEST(BlockAtlas, GrassHasAGreenTopAndEarthUnderTurfOnItsSides) {
    const TilePixels top = TileAt(DecodedAtlas(), static_cast<int>(ColorCode::GrassBlock),
                                  FaceColumn(ColorCode::GrassBlock, SignedAxis::PosY));
    EXPECT_EQ(CountIf(top, GreenDominant), 256);

    const TilePixels side = SideTile(ColorCode::GrassBlock);
    int greenInTopRow = 0;
    int earthInLowerHalf = 0;
    for (int x = 0; x < 16; ++x) greenInTopRow += GreenDominant(side[x]);
    // Texels are stored row by row from the top, so 8 * 16 is the first one of row 8 and 128
    // remain. Rows 1 to 7 are not judged, which leaves the lower edge of the turf free to be
    // ragged.
    for (int i = 8 * 16; i < 256; ++i) earthInLowerHalf += EarthBrown(side[i]);
    EXPECT_EQ(greenInTopRow, 16);
    EXPECT_EQ(earthInLowerHalf, 128);
}

TEST(BlockAtlas, LeavesHaveGapsButNoHalfTransparency) {
    for (ColorCode code : {ColorCode::OakLeaves, ColorCode::BirchLeaves, ColorCode::JungleLeaves,
                           ColorCode::AcaciaLeaves, ColorCode::SpruceLeaves, ColorCode::DarkOakLeaves}) {
        SCOPED_TRACE(std::string(ColorCodeName(code)));
        const TilePixels tile = FrontTile(code);
        // Leaves are drawn with the opaque blocks, cut out where alpha is 0.
        EXPECT_EQ(CountIf(tile, Translucent), 0);
        // Integer division makes the allowed range 25 to 128 clear texels of 256.
        EXPECT_GE(CountIf(tile, Clear), 256 / 10);
        EXPECT_LE(CountIf(tile, Clear), 256 / 2);
        EXPECT_GT(MeanOf(tile).g, MeanOf(tile).r);
    }
}

TEST(BlockAtlas, GlassIsAClearPaneInAnOpaqueFrame) {
    const TilePixels tile = FrontTile(ColorCode::Glass);
    int clearInside = 0;
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) clearInside += Clear(tile[y * 16 + x]);
    // Of the 196 texels inside the frame at least 156 must be clear (1568 / 10, rounded down), but
    // not all of them.
    EXPECT_GE(clearInside, 14 * 14 * 8 / 10);
    EXPECT_LT(clearInside, 14 * 14) << "the glint is part of the look";
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(Opaque(tile[i])) << "top edge " << i;
        EXPECT_TRUE(Opaque(tile[15 * 16 + i])) << "bottom edge " << i;
    }
}

TEST(BlockAtlas, WaterIceAndStainedGlassAreTranslucent) {
    std::vector<ColorCode> kinds = {ColorCode::Water, ColorCode::Ice};
    for (int dye = 0; dye < 16; ++dye)
        kinds.push_back(Kind(static_cast<int>(ColorCode::StainedGlassWhite) + dye));
    for (ColorCode code : kinds) {
        SCOPED_TRACE(std::string(ColorCodeName(code)));
        const TilePixels tile = FrontTile(code);
        // Half the tile, 128 texels, must be see-through; the rest may be opaque, as the next
        // check rules out only clear ones.
        EXPECT_GE(CountIf(tile, Translucent), 256 / 2);
        EXPECT_EQ(CountIf(tile, Clear), 0) << "a tinted surface has no holes";
    }
    const double waterAlpha = MeanOf(FrontTile(ColorCode::Water)).a / 255;
    // Allows a mean alpha of 0.65 to 0.75, roughly 166 to 191 on the byte scale.
    EXPECT_NEAR(waterAlpha, 0.7, 0.05);
}

TEST(BlockAtlas, BirchBarkIsPaleWithDarkMarks) {
    const TilePixels bark = SideTile(ColorCode::BirchWood);
    EXPECT_GT(MeanOf(bark).Luma(), 0.65);
    int dark = 0;
    for (const Texel& t : bark) dark += (0.299 * t.r + 0.587 * t.g + 0.114 * t.b) / 255 < 0.25;
    EXPECT_GE(dark, 8);
}

TEST(BlockAtlas, ColourFamiliesFollowTheDyeOrder) {
    // A few dyes whose hue is unmistakable, checked in each family.
    struct Expectation {
        int dye;
        // A plain function pointer suffices because the lambdas below capture nothing.
        bool (*looksRight)(const Mean&);
    };
    // The dye number is the offset from the family's white member. Green tolerates a slight lean
    // towards yellow: a mean of (100, 95, 40) passes, since 95 exceeds 100 * 0.9 = 90.
    const Expectation expectations[] = {
        {0, [](const Mean& m) { return m.Luma() > 0.7; }},                       // white
        {1, [](const Mean& m) { return m.r > m.g && m.g > m.b; }},               // orange
        {4, [](const Mean& m) { return m.r > m.b && m.g > m.b; }},               // yellow
        {11, [](const Mean& m) { return m.b > m.r && m.b > m.g; }},              // blue
        {13, [](const Mean& m) { return m.g > m.b && m.g > m.r * 0.9; }},        // green
        {14, [](const Mean& m) { return m.r > m.g * 1.5 && m.r > m.b * 1.5; }},  // red
        {15, [](const Mean& m) { return m.Luma() < 0.2; }},                      // black
    };
    for (ColorCode first :
         {ColorCode::ConcreteWhite, ColorCode::StainedGlassWhite, ColorCode::TerracottaWhite}) {
        for (const Expectation& e : expectations) {
            const ColorCode code = Kind(static_cast<int>(first) + e.dye);
            EXPECT_TRUE(e.looksRight(MeanOf(FrontTile(code)))) << ColorCodeName(code);
        }
    }
}

TEST(BlockAtlas, TerracottaIsMutedBesideConcrete) {
    // The comparison below is strict, so a dye whose concrete had a saturation of 0 could never
    // pass. White (0) and black (15) are among the dyes left out.
    for (int dye : {1, 2, 3, 4, 5, 6, 9, 10, 11, 13, 14}) {
        const Mean concrete = MeanOf(FrontTile(Kind(static_cast<int>(ColorCode::ConcreteWhite) + dye)));
        const Mean terracotta = MeanOf(FrontTile(Kind(static_cast<int>(ColorCode::TerracottaWhite) + dye)));
        EXPECT_LT(terracotta.Saturation(), concrete.Saturation()) << "dye " << dye;
    }
}

TEST(BlockAtlas, GlazedTerracottaPatternsAreBold) {
    // A bold pattern has strong contrast, not just noise on one colour.
    for (int dye = 0; dye < 16; ++dye) {
        const TilePixels tile = FrontTile(Kind(static_cast<int>(ColorCode::GlazedTerracottaWhite) + dye));
        // Both start at the opposite end of the range, so the first texel sets them. A tile
        // running from 0.2 to 0.6 has a contrast of 0.4 and passes.
        double darkest = 1;
        double lightest = 0;
        for (const Texel& t : tile) {
            const double luma = (0.299 * t.r + 0.587 * t.g + 0.114 * t.b) / 255;
            darkest = std::min(darkest, luma);
            lightest = std::max(lightest, luma);
        }
        EXPECT_GT(lightest - darkest, 0.35) << "dye " << dye;
    }
}

TEST(BlockAtlas, GivesTheSameBytesOnEveryRun) {
    const std::vector<uint8_t> first = atlas::EncodePng(atlas::BuildBlockAtlas());
    const std::vector<uint8_t> second = atlas::EncodePng(atlas::BuildBlockAtlas());
    // Without this, two encodings that both came out empty would compare as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}
