// Every model format exported and imported back gives the creation it came from: random creations of
// every kind in each format, a build size that is not a multiple of anything, and the command line.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "export/bedrock/McstructureExport.h"
#include "export/java/LitematicExport.h"
#include "export/java/SchematicExport.h"
#include "export/java/StructureExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "export/voxel/VoxExport.h"
#include "formats/Files.h"
#include "import/CreationImport.h"
#include "storage/Database.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using Writer = std::function<void(const fs::path&, std::span<const PositionBlock>, int)>;

// One format of the round trip: the extension is appended to "model" to name the file, and the
// writer fills that file.
struct Format {
    const char* extension;
    Writer write;
};

// Every entry ends up with the signature of Writer. The two lambdas adapt exporters that want
// more: the structure writer takes a box, so the cube's edge is given three times, and the
// litematic writer takes a title.
const Format kFormats[] = {
    {".nbt",
     [](const fs::path& p, std::span<const PositionBlock> b, int s) {
         ExporterImporter::WriteStructureFile(p, ExporterImporter::kStructureAuthor, b, Vector3i(s, s, s));
     }},
    {".schem", ExporterImporter::WriteSchematicFile},
    {".litematic", [](const fs::path& p, std::span<const PositionBlock> b,
                      int s) { ExporterImporter::WriteLitematicFile(p, b, s, "Round trip"); }},
    {".mcstructure", ExporterImporter::WriteMcstructureFile},
    {".vox", ExporterImporter::WriteVoxFile},
};

// About a third of the cells filled, every kind present, x outermost as the editor lists them.
std::vector<PositionBlock> RandomCreation(int size, uint32_t seed) {
    // A fixed seed gives the same creation on every run, so the seed in a failure's trace is
    // enough to reproduce it.
    std::mt19937 random(seed);
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z)
                if (random() % 3 == 0)
                    blocks.emplace_back(static_cast<ColorCode>(1 + random() % 103), x, y, z);
    // Overwrites entry kind * 7 modulo the list's length with that kind: kind 3 goes to entry 21,
    // and in a list of 440 kind 63 wraps round to entry 1. Only the kind changes; the position is
    // kept, so the x, y, z order stays and no cell is listed twice. The list must not be empty, as
    // its length is the divisor.
    for (int kind = 1; kind < kColorCodeCount; ++kind)
        blocks[static_cast<size_t>(kind) * 7 % blocks.size()] = PositionBlock(
            static_cast<ColorCode>(kind), blocks[static_cast<size_t>(kind) * 7 % blocks.size()].Position());
    return blocks;
}

// A creation that can't be loaded fails the expectation and comes back as an empty list, so the
// caller's comparison still runs without touching an empty optional. ASSERT_TRUE can't be used
// here, because it needs a function that returns void.
std::vector<PositionBlock> ReadBack(const fs::path& folder) {
    const auto content = Database::LoadBrixmoldFileFromAbsolutePath(folder.string());
    EXPECT_TRUE(content.has_value());
    return content ? content->activeBlocks : std::vector<PositionBlock>{};
}

TEST(ModelRoundTrip, EveryFormatGivesBackTheSameBlocks) {
    for (const Format& format : kFormats)
        for (uint32_t seed : {1u, 2u}) {
            SCOPED_TRACE(std::string(format.extension) + " seed " + std::to_string(seed));
            // A new folder for each pass, so "creation" never holds what another format or seed
            // left.
            test::TempFolder folder;
            const int size = 9 + static_cast<int>(seed) * 4;  // 13, 17
            const std::vector<PositionBlock> blocks = RandomCreation(size, seed);
            const fs::path file = folder / (std::string("model") + format.extension);
            format.write(file, blocks, size);
            const ImportSummary summary = ImportModelFile(file, folder / "creation");
            EXPECT_EQ(summary.buildSize, size);
            EXPECT_EQ(summary.blocks, blocks.size());
            // Compares the lists as they stand, order included, so the import must also store
            // blocks with x outermost and z innermost.
            EXPECT_EQ(ReadBack(folder / "creation"), blocks);
            const auto content = Database::LoadBrixmoldFileFromAbsolutePath((folder / "creation").string());
            EXPECT_EQ(content->size, Vector3i(size, size, size));
            // The creation is named after the file without its extension.
            EXPECT_EQ(Database::LoadMetaData((folder / "creation").string(), true)->name, "model");
        }
}

TEST(ModelRoundTrip, VoxModelsSplitPastTheirLargestSizePutBackTogether) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = RandomCreation(11, 5);
    // The last argument caps a model at 4 blocks a side, so a small creation is already split: 11
    // blocks need three models on each axis, 27 in all.
    const std::vector<uint8_t> bytes = ExporterImporter::EncodeVox(blocks, 11, 4);  // 3 x 3 x 3 models
    formats::WriteFileAtomically(folder / "split.vox", bytes);
    ImportModelFile(folder / "split.vox", folder / "creation");
    EXPECT_EQ(ReadBack(folder / "creation"), blocks);
}

TEST(ModelRoundTrip, CommandLineImportPrintsTheMappingAndTheFolder) {
    test::TempFolder folder;
    // The blocks reach only 2 x 2 x 3, less than the build size of 4, so a size guessed from the
    // blocks alone would print 3 below.
    const std::vector<PositionBlock> blocks = {
        {ColorCode::ConcreteRed, 0, 0, 0}, {ColorCode::OakWood, 1, 0, 2}, {ColorCode::OakWood, 1, 1, 2}};
    test::WriteCreationFolder(folder / "Tree", blocks, 4);
    const std::string exe = test::CubeharborExecutable().string();
    // Each word serves both as the export command's format argument and as the file's extension.
    for (const char* format : {"schem", "litematic", "mcstructure", "vox", "nbt"}) {
        SCOPED_TRACE(format);
        const fs::path file = folder / (std::string("tree.") + format);
        const fs::path out = folder / (std::string("back-") + format);
        ASSERT_EQ(test::RunProgram({exe, "export", format, (folder / "Tree").string(), "-o", file.string()})
                      .exitCode,
                  0);
        const test::RunResult run = test::RunProgram({exe, "import", file.string(), "-o", out.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("3 blocks in a build size of 4:\n"), std::string::npos) << run.out;
        // Only the right-hand side of the mapping is matched, since the name on the left depends
        // on the format.
        EXPECT_NE(run.out.find(" -> OakWood ("), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(out.string() + "\n"), std::string::npos) << run.out;
        EXPECT_EQ(ReadBack(out), blocks);
    }
}

}  // namespace
}  // namespace importing
