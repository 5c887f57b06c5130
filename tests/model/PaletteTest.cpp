/*
 * Checks the palette against tables written out by hand: the name, map style and block type of
 * each kind, the atlas coordinates of its faces, the reading of names and colours, the grouping of
 * kinds, and which palette is current. ExpectedTable joins the single kinds and the colour
 * families into one list indexed by value; the table test compares with it and the exhaustive UV
 * test takes its styles from it. Tests read the palette through the process-wide instance, so
 * those that create palettes have to destroy them before they end.
 */
#include "model/Palette.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

using C = ColorCode;
using S = Palette::MapStyle;
using Property = MinecraftBlockType::Property;

// Asks for the current instance each time instead of keeping it, as a newer palette can take its
// place and be destroyed again.
const Palette& Table() {
    return *Palette::Instance();
}

// The kinds outside the colour families, one row each as the block table lists them.
struct SingleKindRow {
    // The number of the enum value, which is also the kind's index in the palette and its row in
    // the atlas.
    int value;
    const char* name;
    S style;
    int id;
    int data;
    // The constructor puts the prefix in front, so "stone" is compared as "minecraft:stone".
    const char* javaName;  // after "minecraft:"
    std::vector<Property> properties;
};

// Covers 0 to 37, 54 and 71, which is 40 kinds. The gaps are the four colour families of 16, and
// together they make 104.
const std::vector<SingleKindRow> kSingleKinds = {
    {0, "Clear", S::AllFacesDifferent, 0, 0, "air", {}},
    {1, "GrassBlock", S::TopDifferent, 2, 0, "grass_block", {}},
    {2, "Dirt", S::AllFacesSame, 3, 0, "dirt", {}},
    {3, "Stone", S::AllFacesSame, 1, 0, "stone", {}},
    {4, "StoneBricks", S::AllFacesSame, 98, 0, "stone_bricks", {}},
    {5, "Bricks", S::AllFacesSame, 45, 0, "bricks", {}},
    {6, "SmoothSandstone", S::TopAndBottomDifferent, 24, 2, "sandstone", {}},
    {7, "Obsidian", S::AllFacesSame, 49, 0, "obsidian", {}},
    {8, "Water", S::AllFacesSame, 9, 0, "water", {{"level", "0"}}},
    {9, "Ice", S::AllFacesSame, 79, 0, "ice", {}},
    {10, "Lava", S::AllFacesSame, 11, 0, "lava", {{"level", "0"}}},
    {11, "MagmaBlock", S::AllFacesSame, 213, 1, "magma_block", {}},
    {12, "Glowstone", S::AllFacesSame, 89, 1, "glowstone", {}},
    {13, "CoalBlock", S::AllFacesSame, 173, 0, "coal_block", {}},
    {14, "BlockOfDiamond", S::AllFacesSame, 57, 0, "diamond_block", {}},
    {15, "EmeraldBlock", S::AllFacesSame, 133, 0, "emerald_block", {}},
    {16, "GoldBlock", S::AllFacesSame, 41, 0, "gold_block", {}},
    {17, "IronBlock", S::AllFacesSame, 42, 0, "iron_block", {}},
    {18, "LapisBlock", S::AllFacesSame, 22, 0, "lapis_block", {}},
    {19, "RedstoneBlock", S::AllFacesSame, 152, 0, "redstone_block", {}},
    {20, "OakWood", S::TopAndBottomSameButDifferent, 17, 0, "oak_log", {{"axis", "y"}}},
    {21, "OakLeaves", S::AllFacesSame, 18, 0, "oak_leaves", {{"persistent", "true"}}},
    {22, "OakWoodPlanks", S::AllFacesSame, 5, 0, "oak_planks", {}},
    {23, "BirchWood", S::TopAndBottomSameButDifferent, 17, 2, "birch_log", {{"axis", "y"}}},
    {24, "BirchLeaves", S::AllFacesSame, 18, 2, "birch_leaves", {{"persistent", "true"}}},
    {25, "BirchWoodPlanks", S::AllFacesSame, 5, 2, "birch_planks", {}},
    {26, "JungleWood", S::TopAndBottomSameButDifferent, 17, 3, "jungle_log", {{"axis", "y"}}},
    {27, "JungleLeaves", S::AllFacesSame, 18, 3, "jungle_leaves", {{"persistent", "true"}}},
    {28, "JungleWoodPlanks", S::AllFacesSame, 5, 3, "jungle_planks", {}},
    {29, "AcaciaWood", S::TopAndBottomSameButDifferent, 162, 0, "acacia_log", {{"axis", "y"}}},
    {30, "AcaciaLeaves", S::AllFacesSame, 161, 0, "acacia_leaves", {{"persistent", "true"}}},
    {31, "AcaciaWoodPlanks", S::AllFacesSame, 5, 4, "acacia_planks", {}},
    {32, "SpruceWood", S::TopAndBottomSameButDifferent, 17, 1, "spruce_log", {{"axis", "y"}}},
    {33, "SpruceLeaves", S::AllFacesSame, 18, 1, "spruce_leaves", {{"persistent", "true"}}},
    {34, "SpruceWoodPlanks", S::AllFacesSame, 5, 1, "spruce_planks", {}},
    {35, "DarkOakWood", S::TopAndBottomSameButDifferent, 162, 1, "dark_oak_log", {{"axis", "y"}}},
    {36, "DarkOakLeaves", S::AllFacesSame, 161, 1, "dark_oak_leaves", {{"persistent", "true"}}},
    {37, "DarkOakWoodPlanks", S::AllFacesSame, 5, 5, "dark_oak_planks", {}},
    {54, "Glass", S::AllFacesSame, 20, 0, "glass", {}},
    {71, "Terracotta", S::AllFacesSame, 172, 0, "terracotta", {}},
};

// One row per colour of the four families.
struct ColourRow {
    // Serves as the data value of concrete, stained glass and terracotta, whose colours share one
    // id per family.
    int index;
    const char* word;       // Java Edition colour word
    const char* valueName;  // as it appears in the kind names
    // Kind values, each the start of its family plus the index: cyan, index 9, is concrete 38 + 9
    // = 47.
    int concrete, stainedGlass, terracotta, glazedTerracotta;
    // Glazed terracotta has an id for each colour and data 0. The ids are listed because they do
    // not follow from the index: purple, index 10, has 219 where counting on from white would give
    // 230.
    int glazedTerracottaID;
};

const std::vector<ColourRow> kColours = {
    {0, "white", "White", 38, 55, 72, 88, 220},
    {1, "orange", "Orange", 39, 56, 73, 89, 221},
    {2, "magenta", "Magenta", 40, 57, 74, 90, 222},
    {3, "light_blue", "LightBlue", 41, 58, 75, 91, 223},
    {4, "yellow", "Yellow", 42, 59, 76, 92, 224},
    {5, "lime", "Lime", 43, 60, 77, 93, 225},
    {6, "pink", "Pink", 44, 61, 78, 94, 226},
    {7, "gray", "Gray", 45, 62, 79, 95, 227},
    {8, "light_gray", "LightGray", 46, 63, 80, 96, 228},
    {9, "cyan", "Cyan", 47, 64, 81, 97, 229},
    {10, "purple", "Purple", 48, 65, 82, 98, 219},
    {11, "blue", "Blue", 49, 66, 83, 99, 231},
    {12, "brown", "Brown", 50, 67, 84, 100, 232},
    {13, "green", "Green", 51, 68, 85, 101, 233},
    {14, "red", "Red", 52, 69, 86, 102, 234},
    {15, "black", "Black", 53, 70, 87, 103, 235},
};

// What a palette entry should hold, put together from either kind of row so that one loop can
// compare them all.
struct ExpectedKind {
    std::string name;
    S style;
    MinecraftBlockType type;
};

// The whole table as transcribed above, indexed by value; kinds no row names stay empty.
std::vector<std::optional<ExpectedKind>> ExpectedTable() {
    // Empty optionals show a value that no row covers, which a default entry would hide.
    std::vector<std::optional<ExpectedKind>> table(kColorCodeCount);
    auto put = [&table](int value, ExpectedKind kind) {
        // A fatal assertion returns from the lambda only, so a value listed twice is reported, the
        // first row stays and the filling goes on. at() throws for a value outside the table.
        ASSERT_FALSE(table.at(value).has_value()) << "value " << value << " listed twice";
        table[value] = std::move(kind);
    };
    for (const auto& row : kSingleKinds) {
        MinecraftBlockType type(row.id, row.data, row.javaName);
        for (const auto& p : row.properties) type.AddProperty(p.Name, p.Value);
        put(row.value, {row.name, row.style, type});
    }
    for (const auto& c : kColours) {
        const std::string word = c.word, value = c.valueName;
        // For light blue this gives {236, 3, "light_blue_concrete"}, under the name
        // "ConcreteLightBlue".
        put(c.concrete, {"Concrete" + value, S::AllFacesSame, {236, c.index, word + "_concrete"}});
        put(c.stainedGlass,
            {"StainedGlass" + value, S::AllFacesSame, {241, c.index, word + "_stained_glass"}});
        put(c.terracotta, {"Terracotta" + value, S::AllFacesSame, {159, c.index, word + "_terracotta"}});
        // The colour is in the id here, so the data stays 0 instead of taking the index.
        put(c.glazedTerracotta, {"GlazedTerracotta" + value,
                                 S::GlazedTerracotta,
                                 {c.glazedTerracottaID, 0, word + "_glazed_terracotta"}});
    }
    return table;
}

TEST(PaletteTable, EveryKindMatchesTheBlockTableRowByRow) {
    const auto expected = ExpectedTable();
    // Fatal, as the loop below looks up each value and would have nothing sound to compare if the
    // sizes differed.
    ASSERT_EQ(Table().Items().size(), static_cast<size_t>(kColorCodeCount));
    for (int value = 0; value < kColorCodeCount; ++value) {
        SCOPED_TRACE("value " + std::to_string(value));
        // Has to stop the test, since the next line reads the optional. The null check on the
        // block type below does the same for its pointer.
        ASSERT_TRUE(expected[value].has_value()) << "no table row for this value";
        const auto& want = *expected[value];
        const auto& item = Table().GetPaletteItem(static_cast<C>(value));
        EXPECT_EQ(ColorCodeName(static_cast<C>(value)), want.name);
        EXPECT_EQ(item.ColorCode, static_cast<C>(value));
        EXPECT_EQ(item.MapStyle, want.style);
        ASSERT_NE(item.BlockType, nullptr);
        EXPECT_EQ(item.BlockType->PocketEditionID, want.type.PocketEditionID);
        EXPECT_EQ(item.BlockType->PocketEditionData, want.type.PocketEditionData);
        EXPECT_EQ(item.BlockType->Name, want.type.Name);
        EXPECT_EQ(item.BlockType->Properties, want.type.Properties);
    }
}

TEST(PaletteTable, GlazedTerracottaIdsSkip230AndPutPurpleAt219) {
    EXPECT_EQ(Table().GetMinecraftBlockType(C::GlazedTerracottaPurple).PocketEditionID, 219);
    EXPECT_EQ(Table().GetMinecraftBlockType(C::GlazedTerracottaCyan).PocketEditionID, 229);
    EXPECT_EQ(Table().GetMinecraftBlockType(C::GlazedTerracottaBlue).PocketEditionID, 231);
    // Collected as a set, so two colours sharing an id would show as fewer than 16. From 219 to
    // 235 there are 17 numbers, and leaving out 230 makes 16.
    std::set<int> glazedIDs;
    for (const auto& item : Table().Items()) {
        EXPECT_NE(item.BlockType->PocketEditionID, 230) << ColorCodeName(item.ColorCode);
        if (Palette::IsGlazedTerracotta(item.ColorCode)) glazedIDs.insert(item.BlockType->PocketEditionID);
    }
    EXPECT_EQ(glazedIDs.size(), 16u);
    EXPECT_EQ(*glazedIDs.begin(), 219);
    EXPECT_EQ(*glazedIDs.rbegin(), 235);
}

TEST(PaletteTable, ConcreteLightBlueIsBuiltFromItsColourWord) {
    const auto& type = Table().GetMinecraftBlockType(C::ConcreteLightBlue);
    EXPECT_EQ(type.PocketEditionID, 236);
    EXPECT_EQ(type.PocketEditionData, 3);
    EXPECT_EQ(type.Name, "minecraft:light_blue_concrete");
    EXPECT_TRUE(type.Properties.empty());
}

TEST(PaletteTable, OutOfRangeKindsFallBackToPinkConcrete) {
    const auto& pink = Table().GetPaletteItem(C::ConcretePink);
    // The nearest values outside on both sides, one further out, and the two extremes of int.
    for (int value : {-1, 104, 127, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(value);
        // Compares addresses: the fallback is the pink entry itself, not a copy with equal
        // contents.
        EXPECT_EQ(&Table().GetPaletteItem(static_cast<C>(value)), &pink);
        EXPECT_EQ(&Table().GetMinecraftBlockType(static_cast<C>(value)), pink.BlockType.get());
    }
    EXPECT_EQ(pink.BlockType->Name, "minecraft:pink_concrete");
}

TEST(PaletteTable, AllMinecraftBlockTypesAreTheItemsOwnInValueOrder) {
    const auto types = Table().GetAllMinecraftBlockTypes();
    ASSERT_EQ(types.size(), static_cast<size_t>(kColorCodeCount));
    // Compares the pointers, so the list has to share the entries' block types rather than hold
    // equal copies.
    for (int value = 0; value < kColorCodeCount; ++value)
        EXPECT_EQ(types[value], Table().Items()[value].BlockType) << value;
}

// Atlas column per SignedAxis (PosX, PosY, PosZ, NegX, NegY, NegZ) for each map style.
std::array<float, 6> ExpectedColumns(S style) {
    switch (style) {
        case S::AllFacesSame:
            return {0, 0, 0, 0, 0, 0};
        // Clear is the only kind with this style, and the only one with a different column for
        // each face.
        case S::AllFacesDifferent:
            return {4, 0, 1, 2, 5, 3};
        case S::TopDifferent:
            // Second is PosY, the top: column 0 there and column 1 on the other five faces, the
            // bottom included.
            return {1, 0, 1, 1, 1, 1};
        case S::TopAndBottomDifferent:
            // Fifth is NegY, the bottom, which has a tile of its own in column 2.
            return {1, 0, 1, 1, 2, 1};
        case S::TopAndBottomSameButDifferent:
            return {1, 0, 1, 1, 0, 1};
        case S::GlazedTerracotta:
            return {0, 0, 0, 0, 0, 0};
    }
    // Reached only by a value that is none of the styles above; it gives six zeros.
    return {};
}

TEST(PaletteUV, FaceShiftTableOfAllFacesDifferentKinds) {
    // The palette's own shift table is compared directly, as these are the columns it adds for
    // this style.
    EXPECT_EQ(Palette::textureFaceShiftX, ExpectedColumns(S::AllFacesDifferent));
}

struct UVCase {
    engine::Vector2 uv;
    C kind;
    SignedAxis axis;
    engine::Vector2 expected;
};

// Coordinates follow from u = (x + column) / 8 and v = 1 - (y + value) / 128. Smooth sandstone,
// value 6, has its bottom in column 2, so (0, 0) gives 2 / 8 = 0.25 and 1 - 6 / 128 = 0.953125.
TEST(PaletteUV, KnownTiles) {
    const UVCase cases[] = {
        {{0, 0}, C::GrassBlock, SignedAxis::PosY, {0.0f, 0.9921875f}},
        {{1, 1}, C::GrassBlock, SignedAxis::NegY, {0.25f, 0.984375f}},
        {{0, 0}, C::SmoothSandstone, SignedAxis::NegY, {0.25f, 0.953125f}},
        {{0, 0}, C::Clear, SignedAxis::NegY, {0.625f, 1.0f}},
        {{1, 0}, C::OakWood, SignedAxis::NegX, {0.25f, 0.84375f}},
        {{0, 1}, C::GlazedTerracottaBlack, SignedAxis::PosX, {0.0f, 0.1875f}},
        // An unknown kind takes pink concrete's column but keeps its own row.
        {{0, 0}, static_cast<C>(104), SignedAxis::PosX, {0.0f, 0.1875f}},
        {{0, 0}, static_cast<C>(-1), SignedAxis::NegZ, {0.0f, 1.0078125f}},
    };
    for (const auto& c : cases) {
        const engine::Vector2 got = Table().MapUVCoordinates(c.uv, c.kind, c.axis);
        // Exact comparison works because the inputs are whole numbers and the divisors powers of
        // two, so nothing is rounded.
        EXPECT_EQ(got.x, c.expected.x) << static_cast<int>(c.kind) << " axis " << static_cast<int>(c.axis);
        EXPECT_EQ(got.y, c.expected.y) << static_cast<int>(c.kind) << " axis " << static_cast<int>(c.axis);
    }
}

TEST(PaletteUV, EveryKindAndFaceGivesTheExactSinglePrecisionResult) {
    const auto expected = ExpectedTable();
    const engine::Vector2 uvs[] = {{0, 0}, {1, 1}, {0.25f, 0.75f}, {0.1f, 0.3f}, {0.999f, 0.001f}};
    // Starts below 0 and runs past 103 to cover undefined values on both sides.
    for (int value = -2; value < 128; ++value) {
        // Only the style, and with it the column, falls back to pink concrete. The row below still
        // uses the value itself, so -1 ends up above 1.
        const int styleSource = IsDefinedColorCode(value) ? value : static_cast<int>(C::ConcretePink);
        const auto columns = ExpectedColumns(expected[styleSource]->style);
        for (int axis = 0; axis < 6; ++axis) {
            for (const auto& uv : uvs) {
                // Kept in float throughout: sums such as 0.1f + 5 are rounded, and computing in
                // double could end in a different last bit, which the comparison below would
                // reject.
                const float u = (uv.x + columns[axis]) * 0.125f;
                const float v = 1.0f - (uv.y + static_cast<float>(value)) * 0.0078125f;
                const engine::Vector2 got =
                    Table().MapUVCoordinates(uv, static_cast<C>(value), static_cast<SignedAxis>(axis));
                // Fatal, so that one wrong formula does not report thousands of mismatches: 130
                // values, six faces and five points make 3900 checks.
                ASSERT_EQ(got.x, u) << "value " << value << " axis " << axis;
                ASSERT_EQ(got.y, v) << "value " << value << " axis " << axis;
            }
        }
    }
}

TEST(PaletteNames, AllNamesInValueOrder) {
    const auto names = Palette::GetAllColorCodeNames();
    ASSERT_EQ(names.size(), 104u);
    EXPECT_EQ(names.front(), "Clear");
    EXPECT_EQ(names.back(), "GlazedTerracottaBlack");
    // Every name reads back as its own value.
    const auto codes = Palette::GetColorCodeMap(std::span<const std::string>(names));
    // Makes sure that each index of the loop below exists in both lists.
    ASSERT_EQ(codes.size(), names.size());
    for (int value = 0; value < kColorCodeCount; ++value)
        EXPECT_EQ(codes[value], static_cast<C>(value)) << names[value];
}

TEST(PaletteNames, ColorCodeMapOfStoredNames) {
    // The second entry has a lower-case "of" and is still read as BlockOfDiamond, though names are
    // otherwise case-sensitive. An unknown name becomes pink concrete instead of being dropped, so
    // positions in the list stay the same.
    const std::vector<std::string> stored = {"Clear", "BlockofDiamond", "NoSuchKind", "Lava"};
    const auto codes = Palette::GetColorCodeMap(&stored);
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(*codes, (std::vector<C>{C::Clear, C::BlockOfDiamond, C::ConcretePink, C::Lava}));

    // A missing list and an empty one differ: null gives no result, while an empty list gives an
    // empty one.
    EXPECT_FALSE(Palette::GetColorCodeMap(nullptr).has_value());
    const std::vector<std::string> none;
    const auto empty = Palette::GetColorCodeMap(&none);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(PaletteNames, ColorCodeMapOfSingleEntries) {
    const std::pair<std::string, C> cases[] = {
        {"BlockOfDiamond", C::BlockOfDiamond},
        {"14", C::BlockOfDiamond},  // numbers of defined values are accepted
        {"0", C::Clear},
        {"103", C::GlazedTerracottaBlack},
        {"104", C::ConcretePink},
        {"-1", C::ConcretePink},
        {"lava", C::ConcretePink},  // names are case-sensitive
        {"blockofdiamond", C::ConcretePink},
        {"Lava ", C::ConcretePink},
        {"", C::ConcretePink},
    };
    for (const auto& [name, want] : cases) {
        // Each name goes in as a list of one, so a failure points at a single entry.
        const std::vector<std::string> one = {name};
        EXPECT_EQ(Palette::GetColorCodeMap(std::span<const std::string>(one)), std::vector<C>{want})
            << '"' << name << '"';
    }
}

struct ColourCase {
    // Null-terminated text as handed to the parser.
    const char* text;
    // Red in the highest byte and alpha in the lowest, so 0xff0000ff is opaque red.
    uint32_t rgba;
};

void ExpectColour(const ColourCase& c) {
    const engine::Color got = Palette::GetColorFromHexString(c.text);
    // Each byte is scaled to 0 to 1 by 255, not 256, so 0xff gives exactly 1 and 0x99, which is
    // 153, gives 0.6.
    const engine::Color want{((c.rgba >> 24) & 0xff) / 255.0f, ((c.rgba >> 16) & 0xff) / 255.0f,
                             ((c.rgba >> 8) & 0xff) / 255.0f, (c.rgba & 0xff) / 255.0f};
    EXPECT_EQ(got, want) << '"' << c.text << '"';
}

TEST(PaletteColours, HexForms) {
    // Short forms double each digit, so #0f08 reads as 00 ff 00 88. Forms of three or six digits
    // have no alpha and are opaque.
    const ColourCase cases[] = {
        {"#F00", 0xff0000ff},    {"#0f08", 0x00ff0088}, {"#336699", 0x336699ff},   {"#33669980", 0x33669980},
        {"#aBcDeF", 0xabcdefff}, {"#000", 0x000000ff},  {"#FFFFFFFF", 0xffffffff}, {"#12345678", 0x12345678},
    };
    for (const auto& c : cases) ExpectColour(c);
}

TEST(PaletteColours, UnreadableStringsGiveOpaqueBlack) {
    // The black is opaque, not clear. Several entries have the length of a valid form and fail on
    // their characters alone: "#-12", "#+123" and "#0x12" would pass a general number parser that
    // takes signs or a base prefix, and in "#red" the r is no hex digit. Six digits without the #
    // are refused as well.
    const ColourCase cases[] = {
        {"", 0x000000ff},           {"#", 0x000000ff},          {"#12", 0x000000ff},   {"#12345", 0x000000ff},
        {"#1234567", 0x000000ff},   {"#123456789", 0x000000ff}, {"#GGG", 0x000000ff},  {"#-12", 0x000000ff},
        {"#+123", 0x000000ff},      {"#0x12", 0x000000ff},      {"# 123", 0x000000ff}, {"ff0000", 0x000000ff},
        {"notacolour", 0x000000ff}, {"red ", 0x000000ff},       {"#red", 0x000000ff},
    };
    for (const auto& c : cases) ExpectColour(c);
}

TEST(PaletteColours, NamedColours) {
    // Names ignore case, unlike those of the kinds. Some colours have two names, as cyan and aqua
    // or grey and gray do. Green is the half-bright 008000, while lime is the full 00ff00.
    const ColourCase cases[] = {
        {"red", 0xff0000ff},       {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},    {"darkblue", 0x0000a0ff},
        {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff},  {"lime", 0x00ff00ff},
        {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},  {"silver", 0xc0c0c0ff},  {"grey", 0x808080ff},
        {"gray", 0x808080ff},      {"black", 0x000000ff},  {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},
        {"maroon", 0x800000ff},    {"green", 0x008000ff},  {"olive", 0x808000ff},   {"navy", 0x000080ff},
        {"teal", 0x008080ff},      {"aqua", 0x00ffffff},   {"magenta", 0xff00ffff}, {"RED", 0xff0000ff},
        {"DarkBlue", 0x0000a0ff},
    };
    for (const auto& c : cases) ExpectColour(c);
}

TEST(PaletteKinds, ClassificationOfEveryValue) {
    // Water and lava. Of the two only water is also in the transparent set.
    const std::set<int> liquid = {8, 10};
    // Clear, water, ice and plain glass; the loop below adds the 16 stained glasses, 55 to 70.
    std::set<int> transparent = {0, 8, 9, 54};
    for (int v = 55; v <= 70; ++v) transparent.insert(v);
    // Includes -1 and 104, which belong to no group although they are drawn as pink concrete: the
    // last two checks use the kind's own value, not the fallback.
    for (int value = -1; value <= kColorCodeCount; ++value) {
        const C c = static_cast<C>(value);
        SCOPED_TRACE(value);
        EXPECT_EQ(Palette::IsLiquid(c), liquid.count(value) == 1);
        EXPECT_EQ(Palette::IsTransparent(c), transparent.count(value) == 1);
        EXPECT_EQ(Palette::IsConcrete(c), value >= 38 && value <= 53);
        EXPECT_EQ(Palette::IsGlazedTerracotta(c), value >= 88 && value <= 103);
    }
    EXPECT_FALSE(Palette::IsTransparent(C::Lava));
    EXPECT_FALSE(Palette::IsTransparent(C::OakLeaves));
    EXPECT_TRUE(Palette::IsTransparent(C::StainedGlassBlack));
    EXPECT_FALSE(Palette::IsLiquid(C::Ice));
}

TEST(PaletteKinds, RandomConcreteCoversWhiteToRedButNeverBlack) {
    // A fixed seed makes the draws the same on each run, so the coverage check at the end cannot
    // fail by chance now and then.
    engine::Random::InitState(1234);
    std::set<C> seen;
    // About 200 draws for each of the 15 kinds, enough for all of them to turn up.
    for (int i = 0; i < 3000; ++i) {
        const C c = Palette::GetRandomConcreteColorCode();
        ASSERT_TRUE(c >= C::ConcreteWhite && c <= C::ConcreteRed) << static_cast<int>(c);
        seen.insert(c);
    }
    // White to red are indices 0 to 14. Black, index 15, follows red and is left out.
    EXPECT_EQ(seen.size(), 15u);
}

TEST(MinecraftBlockTypeTest, ConstructorsAndProperties) {
    // The constructor without a data argument sets it to 0.
    const MinecraftBlockType plain(1, "stone");
    EXPECT_EQ(plain.PocketEditionID, 1);
    EXPECT_EQ(plain.PocketEditionData, 0);
    EXPECT_EQ(plain.Name, "minecraft:stone");
    EXPECT_TRUE(plain.Properties.empty());

    // Properties come as a flat list of names and values in turn, so four strings make two
    // properties.
    MinecraftBlockType log(17, 2, "birch_log", {"axis", "y", "stripped", "false"});
    EXPECT_EQ(log.PocketEditionData, 2);
    log.AddProperty("extra", "1");
    // The order counts: those from the constructor come first and added ones go at the end.
    EXPECT_EQ(log.Properties, (std::vector<Property>{{"axis", "y"}, {"stripped", "false"}, {"extra", "1"}}));

    // A name without a value is refused with an exception instead of being dropped or given an
    // empty one.
    EXPECT_THROW(MinecraftBlockType(9, "water", {"level"}), std::invalid_argument);
}

TEST(MinecraftBlockTypeTest, ColourFamilyFactories) {
    // The first argument is the colour index, which becomes the data value; the family's id is
    // filled in by the factory.
    EXPECT_EQ(MinecraftBlockType::Concrete(3, "light_blue"),
              MinecraftBlockType(236, 3, "light_blue_concrete"));
    EXPECT_EQ(MinecraftBlockType::StainedGlass(15, "black"),
              MinecraftBlockType(241, 15, "black_stained_glass"));
    EXPECT_EQ(MinecraftBlockType::Terracotta(0, "white"), MinecraftBlockType(159, 0, "white_terracotta"));
    // Takes the id itself, not a colour index, since each glazed colour has its own; the data
    // stays 0.
    EXPECT_EQ(MinecraftBlockType::GlazedTerracotta(219, "purple"),
              MinecraftBlockType(219, 0, "purple_glazed_terracotta"));
}

TEST(PaletteInstance, LatestLiveComponentElseTheProcessDefault) {
    // No component is alive at this point, so this is the default palette. Its address is kept to
    // check that the same object comes back at the end.
    Palette* const fallback = Palette::Instance();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(Palette::Instance(), fallback);
    {
        engine::Scene scene;
        auto& first = scene.CreateGameObject("Palette").AddComponent<Palette>();
        EXPECT_EQ(Palette::Instance(), &first);
        auto& secondObject = scene.CreateGameObject("Second Palette");
        auto& second = secondObject.AddComponent<Palette>();
        // The newest one takes over while the first stays alive behind it.
        EXPECT_EQ(Palette::Instance(), &second);
        // A scene's palette holds the same table as the default one.
        for (int value = 0; value < kColorCodeCount; ++value) {
            EXPECT_EQ(second.Items()[value].MapStyle, fallback->Items()[value].MapStyle);
            // Compares contents, not pointers, as each palette may hold block types of its own.
            EXPECT_EQ(*second.Items()[value].BlockType, *fallback->Items()[value].BlockType);
        }
        scene.Destroy(secondObject);
        // Destroy alone leaves the object in place until destruction is processed, so the check
        // below needs this step. The first palette then becomes current again, rather than the
        // default.
        scene.ProcessDestroyed();
        EXPECT_EQ(Palette::Instance(), &first);
    }
    // The scene has gone with its block and taken the first palette along, so no component is
    // left.
    EXPECT_EQ(Palette::Instance(), fallback);
}

TEST(PaletteInstance, DestroyingAnOlderPaletteKeepsTheNewerOne) {
    // Palettes count as live from construction, even without a game object to carry them.
    auto older = std::make_unique<Palette>();
    auto newer = std::make_unique<Palette>();
    // Removes them in the opposite order to the test above: the one that goes is not the current
    // one, so the current one must not change.
    older.reset();
    EXPECT_EQ(Palette::Instance(), newer.get());
    newer.reset();
    // With none left the default steps in, so callers get a palette rather than null.
    EXPECT_NE(Palette::Instance(), nullptr);
}

}  // namespace
