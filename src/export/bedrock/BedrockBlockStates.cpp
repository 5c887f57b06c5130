/*
 * Builds one table of Bedrock block names and states, indexed by colour code, and hands out
 * references into it. A name starts as the palette's Java name with its namespace cut off, is
 * replaced where Bedrock differs and gets the prefix back; the states depend on the kind alone.
 * The table is filled at the first lookup and stays unchanged after that.
 */
#include "export/bedrock/BedrockBlockStates.h"

#include <array>
#include <string_view>

#include "model/Palette.h"

namespace ExporterImporter {

namespace {

using T = BedrockState::Type;

// Bedrock's names where they differ from the Java short name; the rest share it.
std::string BedrockName(ColorCode c, std::string_view javaShortName) {
    switch (c) {
        case ColorCode::Bricks:
            return "brick_block";
        case ColorCode::SmoothSandstone:
            return "cut_sandstone";  // the block table's Bedrock data 2
        case ColorCode::MagmaBlock:
            return "magma";
        case ColorCode::Terracotta:
            return "hardened_clay";
        case ColorCode::GlazedTerracottaLightGray:
            return "silver_glazed_terracotta";
        default:
            return std::string(javaShortName);
    }
}

std::vector<BedrockState> BedrockStates(ColorCode c) {
    // Depth 0 is a full source block rather than flowing liquid.
    if (c == ColorCode::Water || c == ColorCode::Lava) return {{"liquid_depth", T::Int, "0"}};
    switch (c) {
        case ColorCode::OakWood:
        case ColorCode::BirchWood:
        case ColorCode::JungleWood:
        case ColorCode::AcaciaWood:
        case ColorCode::SpruceWood:
        case ColorCode::DarkOakWood:
            // The y axis stands the log upright.
            return {{"pillar_axis", T::String, "y"}};
        default:
            break;
    }
    // Persistent, so that placed leaves never decay.
    if (Palette::IsLeaves(c)) return {{"persistent_bit", T::Byte, "1"}, {"update_bit", T::Byte, "0"}};
    // Facing north, as the Java side's default.
    if (Palette::IsGlazedTerracotta(c)) return {{"facing_direction", T::Int, "2"}};
    // An empty list means that no states are given for the kind.
    return {};
}

std::array<BedrockBlock, kColorCodeCount> MakeTable() {
    std::array<BedrockBlock, kColorCodeCount> table;
    for (int value = 0; value < kColorCodeCount; ++value) {
        const auto c = static_cast<ColorCode>(value);
        const std::string_view javaName = Palette::Instance()->GetMinecraftBlockType(c).Name;
        // Without a colon, find gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        const std::string_view shortName = javaName.substr(javaName.find(':') + 1);
        table[value] = {"minecraft:" + BedrockName(c, shortName), BedrockStates(c)};
    }
    return table;
}

}  // namespace

const BedrockBlock& GetBedrockBlock(ColorCode colorCode) {
    // Initialised once, even with concurrent first calls, so the returned references stay valid
    // until the program's static objects are destroyed.
    static const std::array<BedrockBlock, kColorCodeCount> table = MakeTable();
    const int value = static_cast<int>(colorCode);
    // The range test must come before the indexing, as an enum value cast from outside data can
    // lie beyond the table.
    return table[IsDefinedColorCode(value) ? value : static_cast<int>(ColorCode::ConcretePink)];
}

}  // namespace ExporterImporter
