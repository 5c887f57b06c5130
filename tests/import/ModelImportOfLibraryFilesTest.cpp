// Imports of model files that other software wrote from scratch (tests/judges/model-write-sample.mjs):
// prismarine-schematic's .schem, prismarine-nbt's .litematic and little-endian .mcstructure, vox-saver's
// .vox. Each sample names its blocks in the library's own terms, orientations and states our exports never
// write included; the creation must hold the kind each one stands for, where the placement rule puts it.
// And a schematic whose palette ids leave gaps, as a writer that drops unused states numbers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "export/GameGrid.h"
#include "export/java/SchematicExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "export/voxel/VoxExport.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "import/CreationImport.h"
#include "storage/Database.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using nlohmann::json;

struct Entry {
    json written;               // as the sample script takes it
    ColorCode kind;             // what it must become; Clear for no block
    const char* how = nullptr;  // how the summary says it matched, when not as the sample's others
};

struct Sample {
    const char* format;  // the script's name, also the file's extension
    const char* how;     // how its entries are matched, as the summary says it
    Vector3i box;        // in the file's coordinates
    std::vector<Entry> palette;
    std::vector<std::array<int, 4>> blocks;  // x, y, z in the file, palette entry
    bool negativeX = false;                  // litematic: the region extends down x from its position
    int rgbaCount = 0;                       // vox: colours in the palette chunk when not 256
};

// A palette entry for each cell of the box, so that indices of every bit position are read.
std::vector<std::array<int, 4>> EveryCell(const Vector3i& box, size_t paletteSize) {
    std::vector<std::array<int, 4>> cells;
    for (int x = 0; x < box.x; ++x)
        for (int y = 0; y < box.y; ++y)
            for (int z = 0; z < box.z; ++z)
                cells.push_back({x, y, z, static_cast<int>((x + 2 * y + 3 * z) % paletteSize)});
    return cells;
}

std::string VoxColour(ColorCode kind) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", ExporterImporter::VoxKindColour(kind));
    return text;
}

// Names Java and Bedrock share are matched as Java names.
constexpr const char* kShared = "(Java name)";

std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    samples.push_back(
        {"schem",
         "(Java name)",
         {5, 3, 4},
         {{"minecraft:stone", ColorCode::Stone},
          {"minecraft:oak_log[axis=x]", ColorCode::OakWood},
          {"minecraft:oak_leaves[distance=3,persistent=false,waterlogged=true]", ColorCode::OakLeaves},
          {"minecraft:red_concrete", ColorCode::ConcreteRed},
          {"minecraft:white_stained_glass", ColorCode::StainedGlassWhite},
          {"minecraft:cave_air", ColorCode::Clear},
          {"minecraft:magenta_glazed_terracotta[facing=east]", ColorCode::GlazedTerracottaMagenta}},
         {{0, 0, 0, 0}, {4, 0, 0, 1}, {4, 2, 3, 2}, {1, 1, 2, 3}, {2, 2, 1, 4}, {3, 0, 3, 5}, {0, 2, 3, 6}}});
    Sample litematic{"litematic",
                     "(Java name)",
                     {3, 4, 6},
                     {{"minecraft:birch_log[axis=z]", ColorCode::BirchWood},
                      {"minecraft:gold_block", ColorCode::GoldBlock},
                      {"minecraft:spruce_planks", ColorCode::SpruceWoodPlanks},
                      {"minecraft:blue_concrete", ColorCode::ConcreteBlue},
                      {"minecraft:sandstone", ColorCode::SmoothSandstone}},
                     {},
                     true};
    litematic.blocks = EveryCell(litematic.box, litematic.palette.size());
    samples.push_back(litematic);
    samples.push_back(
        {"mcstructure",
         "(Bedrock name)",
         {4, 4, 4},
         {{{{"name", "minecraft:oak_log"}, {"states", {{"pillar_axis", "z"}}}}, ColorCode::OakWood, kShared},
          {{{"name", "minecraft:jungle_leaves"},
            {"states", {{"persistent_bit", false}, {"update_bit", true}}}},
           ColorCode::JungleLeaves,
           kShared},
          {{{"name", "minecraft:brick_block"}}, ColorCode::Bricks},
          {{{"name", "minecraft:air"}}, ColorCode::Clear},
          {{{"name", "minecraft:white_glazed_terracotta"}, {"states", {{"facing_direction", 5}}}},
           ColorCode::GlazedTerracottaWhite,
           kShared},
          {{{"name", "minecraft:hardened_clay"}}, ColorCode::Terracotta}},
         {{0, 0, 0, 0}, {3, 3, 3, 1}, {1, 2, 3, 2}, {2, 2, 2, 3}, {3, 0, 1, 4}, {0, 3, 0, 5}}});
    Sample vox{"vox",
               "(nearest colour)",
               {4, 6, 3},
               {{VoxColour(ColorCode::GrassBlock), ColorCode::GrassBlock},
                {VoxColour(ColorCode::ConcreteYellow), ColorCode::ConcreteYellow},
                {VoxColour(ColorCode::StainedGlassYellow), ColorCode::StainedGlassYellow},
                {VoxColour(ColorCode::Obsidian), ColorCode::Obsidian}},
               {{0, 0, 0, 0}, {3, 5, 2, 1}, {3, 0, 2, 2}, {0, 5, 1, 3}, {2, 3, 0, 1}}};
    samples.push_back(vox);
    // vox-saver's own example writes 255 colours.
    vox.rgbaCount = 255;
    samples.push_back(vox);

    return samples;
}

fs::path WriteWithLibrary(const Sample& sample, const fs::path& folder) {
    json model = {{"size", {sample.box.x, sample.box.y, sample.box.z}}, {"blocks", sample.blocks}};
    for (const Entry& entry : sample.palette) model["palette"].push_back(entry.written);
    if (sample.negativeX) model["negativeX"] = true;
    if (sample.rgbaCount) model["rgbaCount"] = sample.rgbaCount;
    test::WriteText(folder / "model.json", model.dump());
    const fs::path file = folder / (std::string("sample.") + sample.format);
    const test::RunResult run =
        test::RunProgram({"node", test::JudgeScript("model-write-sample.mjs").string(), sample.format,
                          (folder / "model.json").string(), file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return file;
}

// Where the import puts each block: the voxel editor's z up becomes y, the box is centred in x and z of
// the smallest cube that holds it, and the game's orientation is undone.
std::vector<PositionBlock> ExpectedCreation(const Sample& sample, int& size) {
    const bool zUp = std::string_view(sample.format) == "vox";
    const Vector3i box = zUp ? Vector3i(sample.box.x, sample.box.z, sample.box.y) : sample.box;
    size = std::max({box.x, box.y, box.z});
    std::vector<PositionBlock> blocks;
    for (const auto& [x, y, z, entry] : sample.blocks) {
        const ColorCode kind = sample.palette[entry].kind;
        if (kind == ColorCode::Clear) continue;
        const Vector3i game = zUp ? Vector3i(x, z, sample.box.y - 1 - y) : Vector3i(x, y, z);
        const Vector3i centred = game + Vector3i((size - box.x) / 2, 0, (size - box.z) / 2);
        blocks.emplace_back(kind, ExporterImporter::ToGamePosition(centred, size));
    }
    std::sort(blocks.begin(), blocks.end(), [](const PositionBlock& a, const PositionBlock& b) {
        return std::tie(a.Position().x, a.Position().y, a.Position().z) <
               std::tie(b.Position().x, b.Position().y, b.Position().z);
    });
    return blocks;
}

TEST(ModelImportOfLibraryFiles, EveryLibraryFileGivesTheBlocksItNames) {
    for (const char* package : {"prismarine-schematic", "prismarine-nbt", "vox-saver"})
        ASSERT_TRUE(test::JudgePackageInstalled(package))
            << package << " is not installed: run `bash scripts/deps`";
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(std::string(sample.format) +
                     (sample.rgbaCount ? ", " + std::to_string(sample.rgbaCount) + " colours" : ""));
        test::TempFolder folder;
        const fs::path file = WriteWithLibrary(sample, folder.Path());
        const ImportSummary summary = ImportModelFile(file, folder / "creation");
        int size = 0;
        const std::vector<PositionBlock> expected = ExpectedCreation(sample, size);
        EXPECT_EQ(summary.buildSize, size);
        EXPECT_EQ(summary.blocks, expected.size());
        const auto content = Database::LoadBrixmoldFileFromAbsolutePath((folder / "creation").string());
        ASSERT_TRUE(content.has_value());
        EXPECT_EQ(content->activeBlocks, expected);
        EXPECT_EQ(content->size, Vector3i(size, size, size));
        // One summary line per entry that gave blocks, in palette order.
        std::vector<const Entry*> used;
        for (const Entry& entry : sample.palette)
            if (entry.kind != ColorCode::Clear) used.push_back(&entry);
        ASSERT_EQ(summary.lines.size(), used.size());
        for (size_t i = 0; i < used.size(); ++i)
            EXPECT_NE(summary.lines[i].find(used[i]->how ? used[i]->how : sample.how), std::string::npos)
                << summary.lines[i];
    }
}

TEST(ModelImportOfLibraryFiles, VoxelOfAColourPastAShortPaletteIsRefused) {
    test::TempFolder folder;
    Sample sample{"vox", "", {2, 2, 2}, {{"#FF0000", ColorCode::Clear}}, {{0, 0, 0, 0}, {1, 1, 1, 3}}};
    sample.rgbaCount = 3;
    const fs::path file = WriteWithLibrary(sample, folder.Path());
    try {
        ImportModelFile(file, folder / "creation");
        ADD_FAILURE() << "no error";
    } catch (const formats::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("colour index 4, past its palette of 3"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(folder / "creation"));
}

TEST(ModelImportOfLibraryFiles, SchematicPaletteIdsMayLeaveGaps) {
    using namespace formats::nbt;
    const PositionBlock blocks[] = {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Dirt, 1, 1, 1}};
    Document doc = Read(ExporterImporter::EncodeSchematic(blocks, 2));
    // Ids 0, 5 and 130 (a varint of two bytes) in place of 0, 1 and 2 (air, then the kinds in value order).
    Compound palette;
    palette.Set("minecraft:air", Int{0});
    palette.Set("minecraft:dirt", Int{5});
    palette.Set("minecraft:stone", Int{130});
    doc.root.Set("Palette", std::move(palette));
    ByteArray& data = doc.root.Get<ByteArray>("BlockData");
    ByteArray renumbered;
    for (int8_t id : data) {
        if (id == 1) renumbered.push_back(5);
        if (id == 2) renumbered.insert(renumbered.end(), {static_cast<int8_t>(0x82), 0x01});
        if (id == 0) renumbered.push_back(0);
    }
    data = renumbered;
    test::TempFolder folder;
    formats::WriteFileAtomically(folder / "gaps.schem", WriteGzip(doc));
    EXPECT_EQ(ImportModelFile(folder / "gaps.schem", folder / "creation").blocks, 2u);
    EXPECT_EQ(Database::LoadBrixmoldFileFromAbsolutePath((folder / "creation").string())->activeBlocks,
              (std::vector<PositionBlock>(std::begin(blocks), std::end(blocks))));

    // An id the palette does not give is refused, as before.
    data.back() = 7;
    formats::WriteFileAtomically(folder / "unknown.schem", WriteGzip(doc));
    EXPECT_THROW(ImportModelFile(folder / "unknown.schem", folder / "other"), formats::FormatError);
    EXPECT_FALSE(fs::exists(folder / "other"));
}

}  // namespace
}  // namespace importing
