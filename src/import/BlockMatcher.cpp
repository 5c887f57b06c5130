/*
 * Finds the kind that stands for a block read from a foreign format. MatchBlock takes the first
 * source that answers: the block's own colour, the air names, the legacy Bedrock table if the
 * block is marked as using such names, the exact Java and Bedrock names, and last a colour guessed
 * from the words of its name and states. Guesses end in NearestColourKind, so a block without a
 * known name still gets a kind. The lookup tables are built on first use and kept, so whatever
 * Palette and the kind colours hold at that moment stays in force. DescribeBlock stands apart and
 * turns a block into text.
 */
#include "import/BlockMatcher.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "export/bedrock/BedrockBlockStates.h"
#include "export/voxel/VoxExport.h"
#include "formats/worldstore/LegacyBlockStates.h"
#include "model/KindColors.h"
#include "model/Palette.h"

namespace importing {

namespace {

uint32_t KindRgb(ColorCode kind) {
    return GetKindRgb(kind);
}

// Full block name to kind, one map per naming scheme; states play no part in these lookups.
struct Names {
    std::unordered_map<std::string, ColorCode> java, bedrock;
};

const Names& KnownNames() {
    static const Names names = [] {
        Names n;
        // Counts down so that the lowest-numbered kind wins a shared name: if kinds 3 and 7 had
        // the same one, 7 would be written first and 3 would then replace it.
        for (int value = kColorCodeCount - 1; value >= 1; --value) {
            const auto kind = static_cast<ColorCode>(value);
            n.java[Palette::Instance()->GetMinecraftBlockType(kind).Name] = kind;
            n.bedrock[ExporterImporter::GetBedrockBlock(kind).name] = kind;
        }
        return n;
    }();
    return names;
}

// Words of block names with the colour they stand for; the dye words and the kinds' own materials take
// the colours of our kinds, the rest are typical shades of those materials.
uint32_t WordColour(std::string_view word) {
    // The keys are views, which works because they point at string literals that last as long as
    // the program; a key made from a temporary string would dangle.
    static const std::unordered_map<std::string_view, uint32_t> words = [] {
        std::unordered_map<std::string_view, uint32_t> w;
        static constexpr std::string_view dyes[] = {
            "white",      "orange", "magenta", "light_blue", "yellow", "lime",  "pink", "gray",
            "light_gray", "cyan",   "purple",  "blue",       "brown",  "green", "red",  "black"};
        // Relies on the sixteen concrete kinds being numbered in the order of `dyes`: "light_blue"
        // at index 3 takes the colour of ConcreteWhite + 3. Reordering either list alone would mix
        // up the colours.
        for (int i = 0; i < 16; ++i)
            w[dyes[i]] = KindRgb(static_cast<ColorCode>(static_cast<int>(ColorCode::ConcreteWhite) + i));
        // Has to follow the loop above; before it, "light_gray" would be created here with the
        // value 0, which is black.
        w["silver"] = w["light_gray"];
        const std::pair<std::string_view, ColorCode> materials[] = {
            {"grass", ColorCode::GrassBlock},
            {"dirt", ColorCode::Dirt},
            {"stone", ColorCode::Stone},
            {"cobblestone", ColorCode::Stone},
            {"brick", ColorCode::Bricks},
            {"bricks", ColorCode::Bricks},
            {"sandstone", ColorCode::SmoothSandstone},
            {"sand", ColorCode::SmoothSandstone},
            {"obsidian", ColorCode::Obsidian},
            {"water", ColorCode::Water},
            {"ice", ColorCode::Ice},
            {"lava", ColorCode::Lava},
            {"magma", ColorCode::MagmaBlock},
            {"glowstone", ColorCode::Glowstone},
            {"coal", ColorCode::CoalBlock},
            {"diamond", ColorCode::BlockOfDiamond},
            {"emerald", ColorCode::EmeraldBlock},
            {"gold", ColorCode::GoldBlock},
            {"iron", ColorCode::IronBlock},
            {"lapis", ColorCode::LapisBlock},
            {"redstone", ColorCode::RedstoneBlock},
            {"oak", ColorCode::OakWoodPlanks},
            {"birch", ColorCode::BirchWoodPlanks},
            {"jungle", ColorCode::JungleWoodPlanks},
            {"acacia", ColorCode::AcaciaWoodPlanks},
            {"spruce", ColorCode::SpruceWoodPlanks},
            {"dark_oak", ColorCode::DarkOakWoodPlanks},
            {"leaves", ColorCode::OakLeaves},
            {"glass", ColorCode::Glass},
            {"terracotta", ColorCode::Terracotta},
            {"clay", ColorCode::Terracotta},
            {"concrete", ColorCode::ConcreteLightGray}};
        for (const auto& [word, kind] : materials) w[word] = KindRgb(kind);
        const std::pair<std::string_view, uint32_t> shades[] = {
            {"quartz", 0xE8E2DA},     {"snow", 0xF4FAFA},      {"wool", 0xE9ECEC},
            {"netherrack", 0x6F3535}, {"nether", 0x3A1D22},    {"prismarine", 0x5FA08F},
            {"copper", 0xC06C50},     {"deepslate", 0x505053}, {"blackstone", 0x2A2428},
            {"basalt", 0x505055},     {"purpur", 0xA97CA9},    {"end", 0xDBDE9E},
            {"mud", 0x3C3A3D},        {"moss", 0x596D2F},      {"mangrove", 0x773632},
            {"cherry", 0xE3B3AD},     {"bamboo", 0xC4B04F},    {"crimson", 0x6B3447},
            {"warped", 0x2B6963},     {"granite", 0x956756},   {"diorite", 0xBCBCBC},
            {"andesite", 0x888888},   {"tuff", 0x6C6D66},      {"calcite", 0xDFE0DC},
            {"gravel", 0x837E7E},     {"bone", 0xD1CDB4},      {"hay", 0xA68D12},
            {"pumpkin", 0xC67615},    {"melon", 0x6F9119},     {"slime", 0x70C05B},
            {"honey", 0xF9B631},      {"amethyst", 0x8562BF},  {"podzol", 0x5C3F18},
            {"mycelium", 0x6F6369},   {"packed", 0x8DB4FA},    {"blue_ice", 0x74A8FD}};
        for (const auto& [word, rgb] : shades) w[word] = rgb;
        return w;
    }();
    const auto it = words.find(word);
    // All bits set means "no such word". The shades listed above use only the low 24 bits, so none
    // of them can be mistaken for it.
    return it == words.end() ? 0xFFFFFFFF : it->second;
}

// The states that say what a block is made of: old Bedrock names keep the dye or the variety there
// ("minecraft:wool" with "color" "red", "minecraft:stone" with "stone_type" "granite").
bool NamesItsMaterial(std::string_view state) {
    // The length test comes first because size() - 5 would wrap around on a shorter name and make
    // substr throw.
    return state == "color" || (state.size() > 5 && state.substr(state.size() - 5) == "_type");
}

// The first known word of the states that name a material, then of the name (after its namespace) and
// then of the other state values; two-word colours ("light_blue", "dark_oak") before their parts.
uint32_t EstimateColour(const ForeignBlock& block) {
    // The views point into `block`, so nothing is copied; their order here is the order of
    // preference.
    std::vector<std::string_view> texts;
    for (const auto& [key, value] : block.states)
        if (NamesItsMaterial(key)) texts.push_back(value);
    const std::string_view name = block.name;
    texts.push_back(name.substr(name.find(':') == std::string_view::npos ? 0 : name.find(':') + 1));
    for (const auto& [key, value] : block.states)
        if (!NamesItsMaterial(key)) texts.push_back(value);
    for (std::string_view text : texts) {
        std::vector<std::string_view> parts;
        // Splits at underscores: "red_sand" gives "red" from 0 to 3 and "sand" from 4 to 8, then
        // `at` becomes 9 and the loop ends. Empty text or a trailing underscore yields an empty
        // part, which matches no word.
        for (size_t at = 0; at <= text.size();) {
            const size_t end = std::min(text.find('_', at), text.size());
            parts.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i + 1 < parts.size()) {
                // Both parts lie in the same text with one underscore between them, so a view from
                // the start of the first to the end of the second reads "dark_oak" without
                // building a string.
                const std::string_view pair(parts[i].data(),
                                            parts[i + 1].data() + parts[i + 1].size() - parts[i].data());
                if (const uint32_t rgb = WordColour(pair); rgb != 0xFFFFFFFF) return rgb;
            }
            // Position decides, not how telling the word is: "red_sandstone" stops at "red" and
            // never reaches "sandstone".
            if (const uint32_t rgb = WordColour(parts[i]); rgb != 0xFFFFFFFF) return rgb;
        }
    }
    // Mid grey when no word is known, so the caller always has a colour to compare.
    return 0x808080;
}

// The states of a 1.12-era Bedrock block that tell it apart, as text; the ones that only turn it or keep
// it from decaying do not.
bool TellsApart(std::string_view state) {
    return state != "persistent_bit" && state != "update_bit" && state != "direction" &&
           state != "pillar_axis" && state != "facing_direction";
}

// Numbers become decimal text, so a byte of 1 compares equal to a block state "1". Tags of other
// types give empty text.
std::string StateText(const formats::nbt::Tag& value) {
    if (const formats::nbt::String* text = value.If<formats::nbt::String>()) return *text;
    if (const formats::nbt::Int* number = value.If<formats::nbt::Int>()) return std::to_string(*number);
    if (const formats::nbt::Byte* flag = value.If<formats::nbt::Byte>()) return std::to_string(*flag);
    return {};
}

// The kind whose Bedrock id and data the legacy table gives this name and these states: none when the
// name is not a 1.12-era one the table knows; Clear when it is but names no kind of ours (granite).
std::optional<ColorCode> LegacyBedrockKind(const ForeignBlock& block) {
    // The states a block must have for this row to fit, and the kind it then gets; Clear when no
    // kind has the row's id and data.
    struct Row {
        std::vector<std::pair<std::string, std::string>> states;
        ColorCode kind;
    };
    static const std::unordered_map<std::string, std::vector<Row>> rows = [] {
        std::unordered_map<std::string, std::vector<Row>> table;
        for (size_t i = 0; i < formats::worldstore::BlockStateCount(); ++i) {
            const formats::worldstore::BlockState& state = formats::worldstore::BlockStateAt(i);
            Row row{{}, ColorCode::Clear};
            for (const formats::nbt::CompoundEntry& entry : state.states)
                if (TellsApart(entry.name)) row.states.emplace_back(entry.name, StateText(entry.value));
            // Stops at the first hit, so of several kinds with the same id and data the
            // lowest-numbered one is taken, as in KnownNames.
            for (int value = 1; value < kColorCodeCount; ++value) {
                const MinecraftBlockType& type =
                    Palette::Instance()->GetMinecraftBlockType(static_cast<ColorCode>(value));
                if (type.PocketEditionID == state.id && type.PocketEditionData == state.data) {
                    row.kind = static_cast<ColorCode>(value);
                    break;
                }
            }
            table[state.name].push_back(std::move(row));
        }
        return table;
    }();
    const auto named = rows.find(block.name);
    if (named == rows.end()) return std::nullopt;
    // Rows are tried in table order and the first fit wins. A row asks only for its own states:
    // extra ones on the block are ignored, and a row without states fits every block of that name.
    for (const Row& row : named->second) {
        const bool same = std::all_of(row.states.begin(), row.states.end(), [&](const auto& wanted) {
            return std::find(block.states.begin(), block.states.end(), wanted) != block.states.end();
        });
        if (same) return row.kind;
    }
    return ColorCode::Clear;
}

}  // namespace

// Compares squared distances over the three 8-bit channels: 0x808080 against 0x7F8082 differs by
// 1, 0 and -2, which gives 5. Bits above the low 24 are ignored.
ColorCode NearestColourKind(uint32_t rgb) {
    static const std::array<uint32_t, kColorCodeCount> colours = [] {
        std::array<uint32_t, kColorCodeCount> c{};
        for (int value = 1; value < kColorCodeCount; ++value)
            c[value] = KindRgb(static_cast<ColorCode>(value));
        return c;
    }();
    ColorCode best = ColorCode::Stone;
    int64_t bestDistance = INT64_MAX;
    for (int value = 1; value < kColorCodeCount; ++value) {
        int64_t d = 0;
        for (int shift : {16, 8, 0}) {
            // Widened to signed before subtracting; in unsigned arithmetic a darker channel minus
            // a brighter one would wrap to a huge value.
            const int64_t delta = int64_t{(rgb >> shift) & 0xFF} - int64_t{(colours[value] >> shift) & 0xFF};
            d += delta * delta;
        }
        // Strictly less, so on a tie the lower-numbered kind stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<ColorCode>(value);
        }
    }
    return best;
}

KindMatch MatchBlock(const ForeignBlock& block) {
    if (block.rgb) {
        // Our own voxel files carry each kind's colour exactly.
        for (int value = 1; value < kColorCodeCount; ++value)
            if (ExporterImporter::VoxKindColour(static_cast<ColorCode>(value)) == *block.rgb)
                return {static_cast<ColorCode>(value), KindMatch::How::Colour};
        return {NearestColourKind(*block.rgb), KindMatch::How::Colour};
    }
    // Must precede the guess, which would turn an air name without a known word into the kind
    // nearest to mid grey.
    if (IsAirName(block.name)) return {ColorCode::Clear, KindMatch::How::JavaName};
    if (block.legacyBedrockNames)
        if (const std::optional<ColorCode> legacy = LegacyBedrockKind(block)) {
            // Clear means the table knows the name but no kind fits. The guess is then made at
            // once, because the name maps below ignore states: "minecraft:stone" with "stone_type"
            // "granite" would get whatever kind is listed under "minecraft:stone", whereas the
            // guess starts from "granite", 0x956756.
            if (*legacy != ColorCode::Clear) return {*legacy, KindMatch::How::LegacyBedrockName};
            return {NearestColourKind(EstimateColour(block)), KindMatch::How::EstimatedColour};
        }
    const Names& names = KnownNames();
    // Java goes first, so a name found in both maps gets its Java kind.
    if (auto it = names.java.find(block.name); it != names.java.end())
        return {it->second, KindMatch::How::JavaName};
    if (auto it = names.bedrock.find(block.name); it != names.bedrock.end())
        return {it->second, KindMatch::How::BedrockName};
    return {NearestColourKind(EstimateColour(block)), KindMatch::How::EstimatedColour};
}

std::string DescribeBlock(const ForeignBlock& block) {
    if (block.rgb) {
        // Exactly "#", six digits and the terminator; the mask below keeps the number from needing
        // more than six digits.
        char text[8];
        std::snprintf(text, sizeof text, "#%06X", *block.rgb & 0xFFFFFF);
        return text;
    }
    std::string text = block.name;
    // States follow in their stored order, giving for example "minecraft:wool[color=red]"; a block
    // without states is just its name, with no brackets.
    for (size_t i = 0; i < block.states.size(); ++i)
        text += (i ? "," : "[") + block.states[i].first + "=" + block.states[i].second;
    if (!block.states.empty()) text += "]";
    return text;
}

}  // namespace importing
