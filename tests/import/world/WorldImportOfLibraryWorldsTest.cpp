// Imports of worlds that other software wrote from scratch (tests/judges/world-write-sample.mjs): Java
// worlds saved by prismarine-provider-anvil in the chunk layouts of 1.21, 1.16 and 1.14 (index words that
// straddle or do not), Bedrock worlds saved by bedrock-provider (through the game's LevelDB, leveldb-zlib:
// writes still in its log, and compacted into zlib-compressed tables), and a Bedrock world of today's names
// written subchunk by subchunk; as folders and as archives. Each block must become the kind it stands for
// at the place the placement rule puts it, across chunk and region borders and negative coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "export/GameGrid.h"
#include "formats/Errors.h"
#include "formats/Zip.h"
#include "import/CreationImport.h"
#include "storage/Database.h"
#include "support/Files.h"
#include "support/Judges.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
namespace test = test_support;
using nlohmann::json;

struct Placed {
    Vector3i at;
    json state;      // as the sample script takes it
    ColorCode kind;  // what it must become
};

struct WorldSample {
    const char* name;
    const char* writer;  // the sample script's kind of world
    std::string version;
    bool compact = false;
    std::vector<Placed> blocks;
};

// Every colour of one family in a cluster, so that one section's palette needs more than 4 bits.
void AddColourCluster(std::vector<Placed>& blocks, const Vector3i& corner, bool bedrockLegacy) {
    static constexpr const char* kColours[] = {"white", "orange", "magenta", "light_blue", "yellow", "lime",
                                               "pink",  "gray",   "silver",  "cyan",       "purple", "blue",
                                               "brown", "green",  "red",     "black"};
    for (int i = 0; i < 16; ++i) {
        const std::string colour = kColours[i];
        const std::string java = colour == "silver" ? "light_gray" : colour;
        const Vector3i at = corner + Vector3i(i % 4, i / 8, (i / 4) % 2);
        const auto concrete = static_cast<ColorCode>(static_cast<int>(ColorCode::ConcreteWhite) + i);
        const auto terracotta = static_cast<ColorCode>(static_cast<int>(ColorCode::TerracottaWhite) + i);
        if (bedrockLegacy) {
            blocks.push_back({at, "minecraft:concrete[color=" + colour + "]", concrete});
            blocks.push_back({at + Vector3i(0, 2, 0), "minecraft:stained_hardened_clay[color=" + colour + "]",
                              terracotta});
        } else {
            blocks.push_back({at, "minecraft:" + java + "_concrete", concrete});
            blocks.push_back({at + Vector3i(0, 2, 0), "minecraft:" + java + "_terracotta", terracotta});
        }
    }
}

std::vector<Placed> JavaBlocks(bool modern) {
    const int low = modern ? -40 : 2;  // worlds before 1.18 start at height 0
    std::vector<Placed> blocks = {
        {{0, low, 0}, "minecraft:stone", ColorCode::Stone},
        {{-1, low, -1}, "minecraft:oak_log[axis=x]", ColorCode::OakWood},
        {{-1, low + 1, 0},
         "minecraft:oak_leaves[distance=3,persistent=false,waterlogged=true]",
         ColorCode::OakLeaves},
        {{15, 70, -16}, "minecraft:birch_planks", ColorCode::BirchWoodPlanks},
        {{16, 71, -17},
         "minecraft:magenta_glazed_terracotta[facing=east]",
         ColorCode::GlazedTerracottaMagenta},
        {{-20, 90, 19}, "minecraft:water[level=0]", ColorCode::Water},
        {{-19, low + 3, 18}, "minecraft:red_wool", ColorCode::ConcreteRed},  // no kind: the nearest colour
    };
    AddColourCluster(blocks, {5, 30, 5}, false);
    return blocks;
}

std::vector<Placed> LegacyBedrockBlocks() {
    std::vector<Placed> blocks = {
        {{0, 2, 0}, "minecraft:stone[stone_type=stone]", ColorCode::Stone},
        {{-1, 2, -1}, "minecraft:planks[wood_type=birch]", ColorCode::BirchWoodPlanks},
        {{-1, 3, 0}, "minecraft:log[old_log_type=spruce,pillar_axis=x]", ColorCode::SpruceWood},
        {{15, 70, -16},
         "minecraft:leaves[old_leaf_type=jungle,persistent_bit=0,update_bit=1]",
         ColorCode::JungleLeaves},
        {{16, 71, -17}, "minecraft:log2[new_log_type=acacia,pillar_axis=y]", ColorCode::AcaciaWood},
        {{-20, 90, 19}, "minecraft:brick_block", ColorCode::Bricks},
        {{-19, 5, 18}, "minecraft:wool[color=red]", ColorCode::ConcreteRed},  // no kind: its colour state
    };
    AddColourCluster(blocks, {5, 30, 5}, true);
    return blocks;
}

std::vector<Placed> TodaysBedrockBlocks() {
    return {
        {{0, -60, 0}, {{"name", "minecraft:white_concrete"}}, ColorCode::ConcreteWhite},
        {{-1, 64, -1},
         {{"name", "minecraft:oak_log"}, {"states", {{"pillar_axis", "x"}}}},
         ColorCode::OakWood},
        {{15, 70, -16},
         {{"name", "minecraft:birch_leaves"}, {"states", {{"persistent_bit", true}, {"update_bit", false}}}},
         ColorCode::BirchLeaves},
        {{16, 70, -17}, {{"name", "minecraft:hardened_clay"}}, ColorCode::Terracotta},
        {{-20, 90, 19},
         {{"name", "minecraft:silver_glazed_terracotta"}, {"states", {{"facing_direction", 4}}}},
         ColorCode::GlazedTerracottaLightGray},
    };
}

std::vector<WorldSample> Samples() {
    return {
        {"Java 1.21.4", "java", "1.21.4", false, JavaBlocks(true)},
        {"Java 1.16.5", "java", "1.16.5", false, JavaBlocks(false)},
        {"Java 1.14.4", "java", "1.14.4", false, JavaBlocks(false)},
        {"Bedrock 1.17.10, log", "bedrock", "bedrock_1.17.10", false, LegacyBedrockBlocks()},
        {"Bedrock 1.17.10, tables", "bedrock", "bedrock_1.17.10", true, LegacyBedrockBlocks()},
        {"Bedrock of today, tables", "bedrock-raw", "", true, TodaysBedrockBlocks()},
    };
}

fs::path WriteWithLibrary(const WorldSample& sample, const fs::path& folder) {
    json written = {{"version", sample.version}, {"spawn", {0, 64, 0}}, {"compact", sample.compact}};
    written["blocks"] = json::array();
    for (const Placed& block : sample.blocks)
        written["blocks"].push_back({block.at.x, block.at.y, block.at.z, block.state});
    test::WriteText(folder / "sample.json", written.dump());
    const fs::path world = folder / "Sample World";
    const test::RunResult run =
        test::RunProgram({"node", test::JudgeScript("world-write-sample.mjs").string(), sample.writer,
                          world.string(), (folder / "sample.json").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return world;
}

// The box holding every block with a margin, and the creation the import must make of it: the box centred
// in x and z of the smallest cube that holds it, standing on y = 0, the placement undone: for Java the game
// grid's (x and z exchanged and mirrored), for Bedrock the Bedrock world export's (z mirrored).
WorldBox BoxAround(const std::vector<Placed>& blocks) {
    WorldBox box{blocks.front().at, blocks.front().at};
    for (const Placed& block : blocks)
        box = WorldBox::Between(WorldBox::Between(box.low, block.at).low,
                                WorldBox::Between(box.high, block.at).high);
    return WorldBox::Between(box.low - Vector3i(1, 2, 3), box.high + Vector3i(2, 1, 1));
}

std::vector<PositionBlock> ExpectedCreation(const std::vector<Placed>& blocks, const WorldBox& box, int& size,
                                            bool bedrock = false) {
    const Vector3i extent(static_cast<int>(box.SizeX()), static_cast<int>(box.SizeY()),
                          static_cast<int>(box.SizeZ()));
    size = std::max({extent.x, extent.y, extent.z});
    std::vector<PositionBlock> creation;
    for (const Placed& block : blocks) {
        const Vector3i centred =
            block.at - box.low + Vector3i((size - extent.x) / 2, 0, (size - extent.z) / 2);
        creation.emplace_back(block.kind, bedrock ? Vector3i(centred.x, centred.y, size - 1 - centred.z)
                                                  : ExporterImporter::ToGamePosition(centred, size));
    }
    std::sort(creation.begin(), creation.end(), [](const PositionBlock& a, const PositionBlock& b) {
        return std::tie(a.Position().x, a.Position().y, a.Position().z) <
               std::tie(b.Position().x, b.Position().y, b.Position().z);
    });
    return creation;
}

TEST(WorldImportOfLibraryWorlds, EveryBlockBecomesItsKindAtItsPlace) {
    for (const char* package : {"prismarine-provider-anvil", "bedrock-provider", "leveldb-zlib"})
        ASSERT_TRUE(test::JudgePackageInstalled(package))
            << package << " is not installed: run `bash scripts/deps`";
    for (const WorldSample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        test::TempFolder folder;
        const fs::path world = WriteWithLibrary(sample, folder.Path());
        // The same world as its folder and zipped, with its files at the archive's root or in its folder.
        formats::ZipDirectory(world, folder / "at-root.mcworld");
        formats::ZipDirectory(folder.Path(), folder / "in-folder.zip");
        const WorldBox box = BoxAround(sample.blocks);
        int size = 0;
        const bool bedrock = std::string_view(sample.writer).starts_with("bedrock");
        const std::vector<PositionBlock> expected = ExpectedCreation(sample.blocks, box, size, bedrock);
        for (const fs::path& input : {world, folder / "at-root.mcworld", folder / "in-folder.zip"}) {
            SCOPED_TRACE(input.filename().string());
            const fs::path creation = folder / ("creation of " + input.filename().string());
            const ImportSummary summary =
                ImportFile(input, creation, ImportOptions{.box = box, .picture = {}});
            EXPECT_EQ(summary.buildSize, size);
            const auto content = Database::LoadBrixmoldFileFromAbsolutePath(creation.string());
            ASSERT_TRUE(content.has_value());
            EXPECT_EQ(content->activeBlocks, expected);
            const auto meta = Database::LoadMetaData(creation.string(), true);
            ASSERT_TRUE(meta.has_value());
            EXPECT_EQ(meta->name.value_or(""), input == world ? "Sample World" : input.stem().string());
            ASSERT_FALSE(summary.notes.empty());
            EXPECT_NE(summary.notes.front().find(box.ToString()), std::string::npos) << summary.notes.front();
        }
    }
}

TEST(WorldImportOfLibraryWorlds, WithoutABoxTheBlocksAroundTheSpawnAreTaken) {
    test::TempFolder folder;
    // Spawn at (0, 64, 0): a block below its height and one beyond 64 blocks away stay out.
    const WorldSample sample{"Java 1.21.4",
                             "java",
                             "1.21.4",
                             false,
                             {{{3, 64, -2}, "minecraft:stone", ColorCode::Stone},
                              {{-5, 70, 6}, "minecraft:gold_block", ColorCode::GoldBlock},
                              {{0, 63, 0}, "minecraft:dirt", ColorCode::Dirt},
                              {{100, 64, 0}, "minecraft:iron_block", ColorCode::IronBlock}}};
    const fs::path world = WriteWithLibrary(sample, folder.Path());
    const ImportSummary summary = ImportFile(world, folder / "creation");
    ASSERT_EQ(summary.blocks, 2u);
    EXPECT_NE(summary.notes.front().find("around the spawn, cut to its blocks: from -5 64 -2 to 3 70 6"),
              std::string::npos)
        << summary.notes.front();
    const auto content = Database::LoadBrixmoldFileFromAbsolutePath((folder / "creation").string());
    ASSERT_TRUE(content.has_value());
    int size = 0;
    const WorldBox cut = WorldBox::Between({-5, 64, -2}, {3, 70, 6});
    EXPECT_EQ(content->activeBlocks, ExpectedCreation({sample.blocks[0], sample.blocks[1]}, cut, size));
    EXPECT_EQ(content->size.x, size);
}

}  // namespace
}  // namespace importing
