// The Java Edition world export judged by independent readers: prismarine-provider-anvil (npm) reads every
// block of the region files back at its place with the states our structure export gives it (read by
// prismarine-nbt), over the ground the superflat generator lays; prismarine-nbt reads level.dat; unzip lists
// the archive. And what it refuses or leaves out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ImageCodec.h"
#include "export/java/JavaWorldExport.h"
#include "export/java/JavaWorldPlacement.h"
#include "export/java/SchematicExport.h"
#include "export/java/StructureExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Errors.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using nlohmann::json;

// One script serves two modes here: "compare" checks an unpacked world against a structure file,
// and "level" prints level.dat as JSON.
constexpr const char* kJudge = "javaworld-blocks.mjs";
// Handed to the judge's compare mode. The level.dat test below spells the same version out as a
// literal, so both have to move together with kJavaDataVersion.
constexpr const char* kVersion = "1.21.4";  // of kJavaDataVersion

// Every kind once, the corners of the cube and a column of one kind through its height, so that blocks
// sit on both sides of chunk and region borders (a cube of 40 spans chunks -2 to 1).
std::vector<PositionBlock> EveryKindAcrossBorders(int size) {
    std::vector<PositionBlock> blocks;
    // Kind 0 is the empty kind and is left out. Positions repeat after `size` kinds: at size 40,
    // kinds 1 and 41 both land on (7, 3, 11), so the list can hold several blocks for one cell.
    for (int kind = 1; kind < kColorCodeCount; ++kind)
        blocks.emplace_back(static_cast<ColorCode>(kind), (kind * 7) % size, (kind * 3) % size,
                            (kind * 11) % size);
    // The eight corners pin the full extent on each axis, so a placement off by one cell shows up
    // at an edge of the cube.
    for (int x : {0, size - 1})
        for (int y : {0, size - 1})
            for (int z : {0, size - 1}) blocks.emplace_back(ColorCode::GlazedTerracottaPurple, x, y, z);
    // World chunks are stored in sections 16 blocks tall, so a column of 40 passes through at
    // least three of them, and one of 17 through at least two.
    for (int y = 0; y < size; ++y) blocks.emplace_back(ColorCode::OakWood, size / 2, y, size / 2 - 1);
    return blocks;
}

// The smallest creation that still has a block, for tests that look at level.dat or the icon and
// not at the cells.
std::vector<PositionBlock> OneStone() {
    return {{ColorCode::Stone, 0, 0, 0}};
}

// The archive unpacked by unzip into `folder`; the world's folder.
fs::path Unzipped(const fs::path& archive, const fs::path& folder) {
    const test::RunResult run = test::RunProgram({"unzip", "-q", archive.string(), "-d", folder.string()});
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and compiles only
    // in void functions.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<fs::path> worlds;
    for (const auto& entry : fs::directory_iterator(folder)) worlds.push_back(entry.path());
    EXPECT_EQ(worlds.size(), 1u) << "one world folder";
    // An empty archive has already failed the expectation above; returning `folder` then avoids
    // calling front() on an empty vector.
    return worlds.empty() ? folder : worlds.front();
}

// Runs the judge in its level mode and parses what it prints, so the tags are read by code
// independent of the exporter.
json LevelOf(const fs::path& world) {
    const test::RunResult run = test::RunProgram(
        {"node", test::JudgeScript(kJudge).string(), "level", (world / "level.dat").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // If the judge printed nothing, an empty object is parsed instead, and the test then fails at
    // the first tag it looks up.
    return json::parse(run.out.empty() ? "{}" : run.out);
}

TEST(JavaWorldExport, TheJudgeReadsEveryBlockWithTheStatesOfTheStructureExport) {
    ASSERT_TRUE(test::JudgePackageInstalled("prismarine-provider-anvil")) << "run `bash scripts/deps`";
    // One even and one odd size, because half the size is rounded down: 40 / 2 = 20, but 17 / 2 =
    // 8.
    for (const int size : {40, 17}) {
        SCOPED_TRACE("build size " + std::to_string(size));
        test::TempFolder folder;
        const std::vector<PositionBlock> blocks = EveryKindAcrossBorders(size);
        WriteJavaWorld(folder / "world.zip", blocks, size, "Borders", std::nullopt);
        // The structure file of the same blocks is the reference, so this test shows that the two
        // exports agree; the structure's own correctness is tested separately.
        WriteStructureFile(folder / "structure.nbt", kStructureAuthor, blocks, Vector3i(size, size, size));
        const fs::path world = Unzipped(folder / "world.zip", folder / "unzipped");
        // The last argument is the first height above the ground, the same height the spawn point
        // uses.
        const test::RunResult judged = test::RunProgram(
            {"node", test::JudgeScript(kJudge).string(), "compare", world.string(),
             (folder / "structure.nbt").string(), kVersion, std::to_string(kJavaGroundTop + 1)});
        ASSERT_EQ(judged.exitCode, 0) << judged.out << judged.err;
        const json summary = json::parse(judged.out);
        // The count covers the whole cube, 40 * 40 * 40 = 64,000 cells for the larger size, so
        // empty cells are included and not just the placed blocks.
        EXPECT_EQ(summary.at("cells").get<int>(), size * size * size);
        // The kinds placed run from 1 to kColorCodeCount - 1, so passing this bound takes at least
        // as many blocks as there are kinds. It keeps an empty comparison from passing.
        EXPECT_GT(summary.at("blocks").get<int>(), kColorCodeCount - 2);
    }
}

TEST(JavaWorldExport, LevelDatOpensACreativeFlatWorldNamedAfterTheCreation) {
    test::TempFolder folder;
    const int size = 24;
    // The exclamation mark tells the two names apart: it is replaced in the folder name but must
    // survive in LevelName.
    WriteJavaWorld(folder / "world.zip", OneStone(), size, "My House!", std::nullopt);
    const fs::path world = Unzipped(folder / "world.zip", folder / "unzipped");
    EXPECT_EQ(world.filename(), "My House_") << "the folder has the creation's safe name";
    const json level = LevelOf(world);
    EXPECT_EQ(level.at("LevelName"), "My House!") << "the world list shows the creation's own name";
    EXPECT_EQ(level.at("DataVersion"), kJavaDataVersion);
    EXPECT_EQ(level.at("Version").at("Name"), "1.21.4");
    EXPECT_EQ(level.at("GameType"), 1) << "creative";
    EXPECT_EQ(level.at("allowCommands"), 1);
    const Vector3i spawn = JavaWorldSpawn(size);
    EXPECT_EQ(level.at("SpawnX"), spawn.x);
    EXPECT_EQ(level.at("SpawnY"), kJavaGroundTop + 1);
    // The centred cube of 24 spans -12 to 11, and 24 - 12 - 1 = 11 is its southernmost row; the
    // spawn distance is counted from there.
    EXPECT_EQ(level.at("SpawnZ"), size - size / 2 - 1 + kJavaSpawnDistance)
        << "in front of the creation's south face";
    // Game rules are stored as strings, hence "0" in quotes. A radius of zero keeps players from
    // being scattered around the spawn point.
    EXPECT_EQ(level.at("GameRules").at("spawnRadius"), "0");
    const json& overworld = level.at("WorldGenSettings").at("dimensions").at("minecraft:overworld");
    EXPECT_EQ(overworld.at("generator").at("type"), "minecraft:flat");
    const json& layers = overworld.at("generator").at("settings").at("layers");
    // Flat layers are listed from the bottom up, so index 0 is the lowest and index 2 the surface.
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].at("block"), "minecraft:bedrock");
    EXPECT_EQ(layers[1].at("height"), 2);
    EXPECT_EQ(layers[2].at("block"), "minecraft:grass_block");
    for (const char* dimension : {"minecraft:the_nether", "minecraft:the_end"})
        EXPECT_TRUE(level.at("WorldGenSettings").at("dimensions").contains(dimension)) << dimension;
}

TEST(JavaWorldExport, TheCreationsPictureBecomesA64PixelIconWhenItIsOne) {
    test::TempFolder folder;
    // Neither square nor 64 pixels wide, so the icon has to be rescaled to pass.
    engine::Image picture(300, 200);
    // Each fourth byte is alpha, which makes the picture an opaque grey.
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = i % 4 == 3 ? 255 : 90;
    engine::ImageCodec::SavePng((folder / "Preview.png").string(), picture);
    test::WriteText(folder / "NotAPicture.png", "hello");
    // The link points at the valid picture, so its refusal can only come from being a link and not
    // from its content.
    fs::create_symlink(folder / "Preview.png", folder / "Link.png");
    const struct Case {
        const char* icon;
        bool expected;
    } cases[] = {{"Preview.png", true}, {"NotAPicture.png", false}, {"Link.png", false}};
    // An unusable icon is no error: the archive must still be written and readable, just without
    // the icon entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        const fs::path archive = folder / (std::string(c.icon) + ".zip");
        WriteJavaWorld(archive, OneStone(), 8, "Icon", (folder / c.icon).string());
        const test::RunResult listed = test::RunProgram({"unzip", "-Z1", archive.string()});
        ASSERT_EQ(listed.exitCode, 0);
        EXPECT_EQ(listed.out.find("Icon/icon.png\n") != std::string::npos, c.expected) << listed.out;
        if (!c.expected) continue;
        // With -p unzip writes the entry's raw bytes to standard output. They may contain zeros,
        // so the span below takes its length from size().
        const test::RunResult icon = test::RunProgram({"unzip", "-p", archive.string(), "Icon/icon.png"});
        const engine::Image decoded = engine::ImageCodec::DecodePng(
            std::span(reinterpret_cast<const uint8_t*>(icon.out.data()), icon.out.size()));
        EXPECT_EQ(decoded.width, 64);
        EXPECT_EQ(decoded.height, 64);
    }
}

TEST(JavaWorldExport, EveryEntryLiesInTheWorldFolderAndNothingIsLeftOnFailure) {
    test::TempFolder folder;
    const std::vector<PositionBlock> spread{{ColorCode::Stone, 0, 0, 0}, {ColorCode::Glass, 200, 100, 3}};
    WriteJavaWorld(folder / "world.zip", spread, 256, std::nullopt, std::nullopt);
    const test::RunResult listed = test::RunProgram({"unzip", "-Z1", (folder / "world.zip").string()});
    ASSERT_EQ(listed.exitCode, 0);
    // A build of 256 covers -128 to 127 on each horizontal axis and so touches four regions of 512
    // blocks. All four are expected, although two blocks can lie in two regions at most. A missing
    // name becomes "New Creation".
    EXPECT_EQ(listed.out,
              "New Creation/level.dat\nNew Creation/region/r.-1.-1.mca\nNew Creation/region/r.-1.0.mca\n"
              "New Creation/region/r.0.-1.mca\nNew Creation/region/r.0.0.mca\n");

    for (const int size : {0, 257}) {
        EXPECT_THROW(WriteJavaWorld(folder / "bad.zip", {}, size, "Bad", std::nullopt), formats::FormatError);
        EXPECT_FALSE(fs::exists(folder / "bad.zip"));
    }
    const std::vector<PositionBlock> unknown{{static_cast<ColorCode>(200), 0, 0, 0}};
    // Aimed at the archive written above on purpose: a writer that opened its target before
    // checking the kinds would destroy the earlier file.
    EXPECT_THROW(WriteJavaWorld(folder / "world.zip", unknown, 8, "Bad", std::nullopt), formats::FormatError);
    EXPECT_EQ(listed.out, test::RunProgram({"unzip", "-Z1", (folder / "world.zip").string()}).out)
        << "the earlier archive stays as it was";
}

}  // namespace
}  // namespace ExporterImporter
