#include "model/KindColors.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "model/Palette.h"

namespace {

// Indexed by ColorCode value; the families follow the dye order white, orange, magenta, light blue,
// yellow, lime, pink, gray, light gray, cyan, purple, blue, brown, green, red, black.
constexpr std::string_view kKindColors[] = {
    "#00000000",  // Clear
    "#5A9C35",
    "#78523A",
    "#767676",
    "#797979",
    "#96503C",
    "#D8C995",
    "#1D132D",  // GrassBlock..Obsidian
    "#3B70D2",
    "#9EC0F4",
    "#E2610D",
    "#5C2413",
    "#DCA443",  // Water..Glowstone
    "#1B1B1B",
    "#4CCFC6",
    "#10A541",
    "#ECBD34",
    "#CDCDCD",
    "#2249A8",
    "#AE1C08",  // CoalBlock..RedstoneBlock
    "#5E4628",
    "#3F8823",
    "#A6834E",  // oak: wood, leaves, planks
    "#D6D4CB",
    "#6B953F",
    "#C9B57A",  // birch
    "#56451B",
    "#379D1C",
    "#AD7C55",  // jungle
    "#686358",
    "#709323",
    "#B76233",  // acacia
    "#3B2913",
    "#355A33",
    "#7A5830",  // spruce
    "#362612",
    "#2E6B18",
    "#523417",  // dark oak
    // Concrete
    "#CFD5D6",
    "#E06101",
    "#A9309F",
    "#2489C7",
    "#F1AF15",
    "#5EA918",
    "#D5658F",
    "#373A3E",
    "#7D7D73",
    "#157788",
    "#64209C",
    "#2D2F8F",
    "#603C20",
    "#495B24",
    "#8E2121",
    "#080A0F",
    "#C5DDE2",  // Glass
    // Stained glass
    "#F9FFFE",
    "#F9801D",
    "#C74EBD",
    "#3AB3DA",
    "#FED83D",
    "#80C71F",
    "#F38BAA",
    "#474F52",
    "#9D9D97",
    "#169C9C",
    "#8932B8",
    "#3C44AA",
    "#835432",
    "#5E7C16",
    "#B02E26",
    "#1D1D21",
    "#985E44",  // Terracotta
    // Terracotta colours
    "#D1B2A1",
    "#A15325",
    "#95586C",
    "#716C89",
    "#BA8523",
    "#677534",
    "#A14E4E",
    "#392A23",
    "#876A61",
    "#575B5B",
    "#764656",
    "#4A3B5B",
    "#4D3323",
    "#4C532A",
    "#8F3D2E",
    "#251610",
    // Glazed terracotta
    "#F9FFFE",
    "#F9801D",
    "#C74EBD",
    "#3AB3DA",
    "#FED83D",
    "#80C71F",
    "#F38BAA",
    "#474F52",
    "#9D9D97",
    "#169C9C",
    "#8932B8",
    "#3C44AA",
    "#835432",
    "#5E7C16",
    "#B02E26",
    "#1D1D21",
};
static_assert(std::size(kKindColors) == kColorCodeCount, "one colour per kind");

}  // namespace

engine::Color GetKindColor(ColorCode colorCode) {
    const int value = static_cast<int>(colorCode);
    const int index = IsDefinedColorCode(value) ? value : static_cast<int>(ColorCode::ConcretePink);
    return Palette::GetColorFromHexString(kKindColors[static_cast<size_t>(index)]);
}

uint32_t GetKindRgb(ColorCode colorCode) {
    const engine::Color c = GetKindColor(colorCode);
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
}

bool HasFlatColour(ColorCode colorCode) {
    if (!IsDefinedColorCode(static_cast<int>(colorCode)) || colorCode == ColorCode::Clear ||
        Palette::IsLeaves(colorCode))
        return false;
    const Palette::PaletteItem& item = Palette::Instance()->GetPaletteItem(colorCode);
    return item.MapStyle == Palette::MapStyle::AllFacesSame && !Palette::IsTransparent(colorCode) &&
           !Palette::IsLiquid(colorCode) && !Palette::IsGlazedTerracotta(colorCode);
}
