// The command function file: each block as its Java block state, placed as the structure export places
// it and centred by half the build size; runs of equal blocks merged into fill boxes; creations past the
// game's command-chain limit cut into scheduled parts.
#include <gtest/gtest.h>

#include "export/java/FunctionExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Errors.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;

std::string OneFile(std::span<const PositionBlock> blocks, int size) {
    const std::vector<FunctionFile> files = EncodeFunctionFiles(blocks, size, "one");
    EXPECT_EQ(files.size(), 1u);
    return files.front().text;
}

TEST(FunctionExport, BlockStatesInTheStructureOrientation) {
    struct Case {
        PositionBlock block;
        int size;
        const char* line;
    };
    const Case cases[] = {
        // Game position (size - 1 - z, y, size - 1 - x), then minus (h, 0, h) with h = size / 2.
        {{ColorCode::OakWood, 0, 2, 15}, 16, "setblock ~-8 ~2 ~7 minecraft:oak_log[axis=y]\n"},
        {{ColorCode::Stone, 3, 5, 1}, 16, "setblock ~6 ~5 ~4 minecraft:stone\n"},
        {{ColorCode::Stone, 0, 2, 14}, 15, "setblock ~-7 ~2 ~7 minecraft:stone\n"},  // h = 15 / 2 = 7
        {{ColorCode::Water, 8, 0, 8}, 16, "setblock ~-1 ~0 ~-1 minecraft:water[level=0]\n"},
        {{ColorCode::OakLeaves, 1, 0, 0}, 4, "setblock ~1 ~0 ~0 minecraft:oak_leaves[persistent=true]\n"},
        {{ColorCode::GlazedTerracottaLightGray, 123, 123, 0},
         124,
         "setblock ~61 ~123 ~-62 minecraft:light_gray_glazed_terracotta\n"},
        {{ColorCode::Dirt, 0, 0, 0}, 1, "setblock ~0 ~0 ~0 minecraft:dirt\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(OneFile(std::span(&c.block, 1), c.size), c.line) << c.line;
}

TEST(FunctionExport, RunsOfEqualBlocksBecomeFillBoxes) {
    // A 3-cube of stone is one box; a glass cell above it stays a setblock.
    std::vector<PositionBlock> blocks = test::SolidCube(0, 3);
    blocks.emplace_back(ColorCode::Glass, 0, 4, 0);
    EXPECT_EQ(OneFile(blocks, 6),
              "fill ~0 ~0 ~0 ~2 ~2 ~2 minecraft:stone\nsetblock ~2 ~4 ~2 minecraft:glass\n");
    // Two kinds in alternate layers: one box per layer.
    std::vector<PositionBlock> layers;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (int z = 0; z < 2; ++z)
                layers.emplace_back(y % 2 ? ColorCode::Dirt : ColorCode::Stone, x, y, z);
    EXPECT_EQ(EncodeFunctionCommands(layers, 3),
              (std::vector<std::string>{"fill ~0 ~0 ~0 ~1 ~0 ~1 minecraft:stone",
                                        "fill ~0 ~1 ~0 ~1 ~1 ~1 minecraft:dirt",
                                        "fill ~0 ~2 ~0 ~1 ~2 ~1 minecraft:stone"}));
}

TEST(FunctionExport, NoFillIsLargerThanTheGameAllows) {
    // 39^3 = 59,319 cells of one kind need at least two fills of at most 32,768.
    const std::vector<PositionBlock> blocks = test::SolidCube(0, 39);  // 0..38
    const std::vector<std::string> commands = EncodeFunctionCommands(blocks, 40);
    ASSERT_GE(commands.size(), 2u);
    size_t cells = 0;
    for (const std::string& command : commands) {
        int c[6];
        ASSERT_EQ(std::sscanf(command.c_str(), "fill ~%d ~%d ~%d ~%d ~%d ~%d", &c[0], &c[1], &c[2], &c[3],
                              &c[4], &c[5]),
                  6)
            << command;
        const size_t box = size_t(c[3] - c[0] + 1) * (c[4] - c[1] + 1) * (c[5] - c[2] + 1);
        EXPECT_LE(box, size_t{32768}) << command;
        cells += box;
    }
    EXPECT_EQ(cells, blocks.size());
}

TEST(FunctionExport, PastTheChainLimitPartsAreScheduledFromTheMarker) {
    // A checkerboard has no runs: one command per block, 8 here, parts of 2 for a limit of 4.
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            if ((x + z) % 2 == 0) blocks.emplace_back(ColorCode::Stone, x, 0, z);
    const std::vector<FunctionFile> files = EncodeFunctionFiles(blocks, 4, "My House", 4);
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[0].name, "My House");
    EXPECT_NE(files[0].text.find("summon minecraft:marker ~ ~ ~ {Tags:[\"cubeharbor_my_house\"]}\n"),
              std::string::npos);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(files[k].name, "my_house_" + std::to_string(k));
        EXPECT_NE(files[0].text.find("schedule function cubeharbor:my_house_" + std::to_string(k) + " " +
                                     std::to_string(k) + "t append\n"),
                  std::string::npos);
        EXPECT_EQ(
            files[k].text.rfind(
                "execute at @e[type=minecraft:marker,tag=cubeharbor_my_house,limit=1] run setblock ", 0),
            0u);
    }
    EXPECT_NE(files[4].text.find("kill @e[type=minecraft:marker,tag=cubeharbor_my_house]\n"),
              std::string::npos);
    EXPECT_EQ(files[1].text.find("kill"), std::string::npos);
    // Within the limit: one plain file.
    EXPECT_EQ(EncodeFunctionFiles(blocks, 4, "x", 8).size(), 1u);
}

TEST(FunctionExport, CacheFileIsReplaced) {
    test::ScopedCache cache;
    const PositionBlock blocks[] = {{ColorCode::Stone, 3, 0, 1}, {ColorCode::Lava, 1, 3, 3}};
    const std::string path = ExportToMCFunction(blocks, 4);
    EXPECT_EQ(path, (cache.Cache() / "temp.mcfunction").string());
    EXPECT_EQ(test::ReadText(path),
              "setblock ~0 ~0 ~-2 minecraft:stone\nsetblock ~-2 ~3 ~0 minecraft:lava[level=0]\n");
    EXPECT_EQ(ExportToMCFunction({}, 4), path);
    EXPECT_EQ(test::ReadText(path), "");
}

TEST(FunctionExport, WholeCubeIsOneFill) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = test::SolidCube(0, 3);
    WriteFunctionFile(folder / "golden.mcfunction", blocks, 5);
    EXPECT_EQ(test::ReadText(folder / "golden.mcfunction"), "fill ~0 ~0 ~0 ~2 ~2 ~2 minecraft:stone\n");
}

TEST(FunctionExport, CommandLineExport) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = {{ColorCode::Stone, 9, 0, 0}, {ColorCode::Dirt, 0, 3, 2}};
    test::WriteCreationFolder(folder / "Two", blocks, 10);
    const fs::path out = folder / "two.mcfunction";
    const test::RunResult run =
        test::RunProgram({test::CubeharborExecutable().string(), "export", "mcfunction",
                          (folder / "Two").string(), "-o", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Lowest layer first, as the boxes are grown.
    EXPECT_EQ(test::ReadText(out), "setblock ~4 ~0 ~-5 minecraft:stone\nsetblock ~2 ~3 ~4 minecraft:dirt\n");
}

}  // namespace
}  // namespace ExporterImporter
