// The command function file: one setblock line per block, centred by half the build size.
#include <gtest/gtest.h>

#include "MeshExportTestSupport.h"
#include "export/FunctionExport.h"
#include "formats/Errors.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = exporting::test;

// With h = size / 2, rounded down, a line holds x - h, y and z - h; y is not centred. For x = 0
// and z = 15, size 16 gives -8 and 7, while size 15 gives -7 and 8.
TEST(FunctionExport, LinesRelativeToThePlayer) {
    struct Case {
        PositionBlock block;
        int size;
        const char* line;
    };
    const Case cases[] = {
        {{ColorCode::Stone, 0, 2, 15}, 16, "setblock ~-8 ~2 ~7 diamond_block\n"},
        {{ColorCode::Stone, 0, 2, 15}, 15, "setblock ~-7 ~2 ~8 diamond_block\n"},  // h = 15 / 2 = 7
        {{ColorCode::Water, 8, 0, 8}, 16, "setblock ~0 ~0 ~0 diamond_block\n"},    // every kind is diamond
        {{ColorCode::Glass, 123, 123, 0}, 124, "setblock ~61 ~123 ~-62 diamond_block\n"},
        {{ColorCode::Dirt, 0, 0, 0}, 1, "setblock ~0 ~0 ~0 diamond_block\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeMCFunction(std::span(&c.block, 1), c.size), c.line) << c.line;
}

// Here h is 2, so (3, 0, 1) becomes (1, 0, -1). The second block's y of 4 lies above the volume of
// edge 4 and still gets its line: the encoder does not drop it.
TEST(FunctionExport, CacheFileKeepsBlockOrderAndIsReplaced) {
    test::ScopedCache cache;
    const PositionBlock blocks[] = {{ColorCode::Stone, 3, 0, 1}, {ColorCode::Lava, 1, 4, 3}};
    const std::string path = ExportToMCFunction(blocks, 4);
    EXPECT_EQ(path, (cache.Cache() / "temp.mcfunction").string());
    EXPECT_EQ(test::ReadText(path), "setblock ~1 ~0 ~-1 diamond_block\nsetblock ~-1 ~4 ~1 diamond_block\n");
    // Exporting no blocks must truncate the earlier file, not leave its old lines in place.
    EXPECT_EQ(ExportToMCFunction({}, 4), path);
    EXPECT_EQ(test::ReadText(path), "");
}

// The digest covers the whole file, so a change in block order, spacing or line ends fails here
// even where the lines mean the same.
TEST(FunctionExport, GoldenHash) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = test::SolidCube(0, 3);
    WriteFunctionFile(folder / "golden.mcfunction", blocks, 5);
    EXPECT_EQ(test::Sha256(folder / "golden.mcfunction"),
              "fc34bfa2a067ee4ec15fdb09735c61cd90ca7bfade6afcd54b775d5f9b5c616f");
}

// The block at x = 9 is saved first but must come out second. With h = 5, (0, 3, 2) gives (-5, 3,
// -3) and (9, 0, 0) gives (4, 0, -5).
TEST(FunctionExport, CommandLineExport) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = {{ColorCode::Stone, 9, 0, 0}, {ColorCode::Dirt, 0, 3, 2}};
    test::WriteCreationFolder(folder / "Two", blocks, 10);
    const fs::path out = folder / "two.mcfunction";
    const test::RunResult run =
        test::RunProgram({test::CubeharborExecutable().string(), "export", "mcfunction",
                          (folder / "Two").string(), "-o", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // In the editor's order (x outermost), not the file's.
    EXPECT_EQ(test::ReadText(out), "setblock ~-5 ~3 ~-3 diamond_block\nsetblock ~4 ~0 ~-5 diamond_block\n");
}

}  // namespace
}  // namespace ExporterImporter
