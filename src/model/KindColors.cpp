/*
 * Looks up one flat colour per block kind in a table indexed by the ColorCode value. The table is
 * filled once, on first use, from the individual shades and the four dye families, and then only
 * read. The packed lookup handles values outside the kinds, and the float colour is unpacked from
 * its result, so the two agree. A separate test asks the palette whether a kind really looks like
 * one plain colour.
 */
#include "model/KindColors.h"

#include <array>
#include <utility>

#include "model/DyeColors.h"
#include "model/Palette.h"

namespace {

// The kinds' own main shades, the colour families taken from the dye table.
constexpr std::pair<ColorCode, uint32_t> kOwnShades[] = {
    {ColorCode::GrassBlock, 0x5A9C35},
    {ColorCode::Dirt, 0x78523A},
    {ColorCode::Stone, 0x767676},
    {ColorCode::StoneBricks, 0x797979},
    {ColorCode::Bricks, 0x96503C},
    {ColorCode::SmoothSandstone, 0xD8C995},
    {ColorCode::Obsidian, 0x1D132D},
    {ColorCode::Water, 0x3B70D2},
    {ColorCode::Ice, 0x9EC0F4},
    {ColorCode::Lava, 0xE2610D},
    {ColorCode::MagmaBlock, 0x5C2413},
    {ColorCode::Glowstone, 0xDCA443},
    {ColorCode::CoalBlock, 0x1B1B1B},
    {ColorCode::BlockOfDiamond, 0x4CCFC6},
    {ColorCode::EmeraldBlock, 0x10A541},
    {ColorCode::GoldBlock, 0xECBD34},
    {ColorCode::IronBlock, 0xCDCDCD},
    {ColorCode::LapisBlock, 0x2249A8},
    {ColorCode::RedstoneBlock, 0xAE1C08},
    {ColorCode::OakWood, 0x5E4628},
    {ColorCode::OakLeaves, 0x3F8823},
    {ColorCode::OakWoodPlanks, 0xA6834E},
    {ColorCode::BirchWood, 0xD6D4CB},
    {ColorCode::BirchLeaves, 0x6B953F},
    {ColorCode::BirchWoodPlanks, 0xC9B57A},
    {ColorCode::JungleWood, 0x56451B},
    {ColorCode::JungleLeaves, 0x379D1C},
    {ColorCode::JungleWoodPlanks, 0xAD7C55},
    {ColorCode::AcaciaWood, 0x686358},
    {ColorCode::AcaciaLeaves, 0x709323},
    {ColorCode::AcaciaWoodPlanks, 0xB76233},
    {ColorCode::SpruceWood, 0x3B2913},
    {ColorCode::SpruceLeaves, 0x355A33},
    {ColorCode::SpruceWoodPlanks, 0x7A5830},
    {ColorCode::DarkOakWood, 0x362612},
    {ColorCode::DarkOakLeaves, 0x2E6B18},
    {ColorCode::DarkOakWoodPlanks, 0x523417},
    {ColorCode::Glass, 0xC5DDE2},
    {ColorCode::Terracotta, kPlainTerracottaRgb},
};

// Needs the family's sixteen codes to be consecutive and in dye order from `first`: red is dye 14,
// so ConcreteWhite + 14 gets 0x8E2121.
void Family(std::array<uint32_t, kColorCodeCount>& table, ColorCode first,
            const uint32_t (&colors)[kDyeCount]) {
    for (int dye = 0; dye < kDyeCount; ++dye) table[static_cast<size_t>(first) + dye] = colors[dye];
}

// 0xRRGGBB by ColorCode value; Clear's entry is unused (it is transparent).
const std::array<uint32_t, kColorCodeCount>& Table() {
    static const std::array<uint32_t, kColorCodeCount> table = [] {
        // Zeroed first, so a kind that neither the list nor a family covers comes out black.
        std::array<uint32_t, kColorCodeCount> t{};
        for (const auto& [kind, rgb] : kOwnShades) t[static_cast<size_t>(kind)] = rgb;
        Family(t, ColorCode::ConcreteWhite, kConcreteRgb);
        Family(t, ColorCode::StainedGlassWhite, kDyeRgb);
        Family(t, ColorCode::TerracottaWhite, kTerracottaRgb);
        // Glazed terracotta shares the stained glass shades, so the same dye gives both kinds one
        // colour.
        Family(t, ColorCode::GlazedTerracottaWhite, kDyeRgb);
        return t;
    }();
    return table;
}

}  // namespace

engine::Color GetKindColor(ColorCode colorCode) {
    // Answered before the lookup, because alpha is 1 for whatever comes from the table, glass and
    // water included.
    if (colorCode == ColorCode::Clear) return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    const uint32_t rgb = GetKindRgb(colorCode);
    // Takes one byte and scales it to 0..1: for GrassBlock, 0x5A9C35, shift 16 gives 0x5A = 90,
    // and 90 / 255 is about 0.353.
    auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; };
    return engine::Color(channel(16), channel(8), channel(0), 1.0f);
}

uint32_t GetKindRgb(ColorCode colorCode) {
    const int value = static_cast<int>(colorCode);
    // The substitution also keeps the index inside the table, which is read without a bounds
    // check.
    const int index = IsDefinedColorCode(value) ? value : static_cast<int>(ColorCode::ConcretePink);
    return Table()[static_cast<size_t>(index)];
}

bool HasFlatColour(ColorCode colorCode) {
    // The range test comes first, so the palette is never asked about a value that is no kind.
    if (!IsDefinedColorCode(static_cast<int>(colorCode)) || colorCode == ColorCode::Clear ||
        Palette::IsLeaves(colorCode))
        return false;
    const Palette::PaletteItem& item = Palette::Instance()->GetPaletteItem(colorCode);
    return item.MapStyle == Palette::MapStyle::AllFacesSame && !Palette::IsTransparent(colorCode) &&
           !Palette::IsLiquid(colorCode) && !Palette::IsGlazedTerracotta(colorCode);
}
