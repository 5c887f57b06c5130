// The model exports read by independent libraries from npm (tests/judges/model-blocks.mjs):
// prismarine-schematic for .schem, prismarine-nbt for .litematic (the judge unpacks the block states
// itself) and little-endian .mcstructure, vox-reader for .vox. Every kind at its place in the structure
// export's orientation, worked out here from the placement rule, not from our writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "export/bedrock/BedrockBlockStates.h"
#include "export/bedrock/McstructureExport.h"
#include "export/java/JavaBlockState.h"
#include "export/java/LitematicExport.h"
#include "export/java/SchematicExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "export/voxel/VoxExport.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;

constexpr int kSize = 7;

// Every cell but a few filled, every kind present.
std::vector<PositionBlock> EveryKind() {
    std::vector<PositionBlock> blocks;
    int i = 0;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            for (int z = 0; z < kSize; ++z, ++i)
                if (i % 5 != 4) blocks.emplace_back(static_cast<ColorCode>(1 + i * 37 % 103), x, y, z);
    return blocks;
}

std::string Name(std::string_view state) {
    return std::string(state.substr(0, state.find('[')));
}

std::string BedrockText(ColorCode kind) {
    const ExporterImporter::BedrockBlock& block = ExporterImporter::GetBedrockBlock(kind);
    std::string text = block.name;
    std::vector<ExporterImporter::BedrockState> states = block.states;
    std::sort(states.begin(), states.end(), [](auto& a, auto& b) { return a.name < b.name; });
    for (size_t i = 0; i < states.size(); ++i)
        text += (i ? "," : "[") + states[i].name + "=" + states[i].value;
    return states.empty() ? text : text + "]";
}

// "x y z what" lines, sorted, for each block at its game position p (or a voxel made of it).
std::string Expected(std::span<const PositionBlock> blocks,
                     const std::function<std::string(const Vector3i& game, ColorCode kind)>& line) {
    std::vector<std::string> lines;
    for (const PositionBlock& b : blocks) {
        const Vector3i& p = b.Position();
        lines.push_back(line(Vector3i(kSize - 1 - p.z, p.y, kSize - 1 - p.x), b.ColorCode()));
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::string At(const Vector3i& p) {
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + " ";
}

std::string Judge(const char* format, const fs::path& file) {
    for (const char* package : {"prismarine-schematic", "prismarine-nbt", "vox-reader"})
        EXPECT_TRUE(test::JudgePackageInstalled(package))
            << package << " is not installed: run `bash scripts/deps`";
    const test::RunResult run =
        test::RunProgram({"node", test::JudgeScript("model-blocks.mjs").string(), format, file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

TEST(ModelJudge, SchematicReadByPrismarineSchematic) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = EveryKind();
    WriteSchematicFile(folder / "m.schem", blocks, kSize);
    // The library names every property of a state, defaults included: the names are compared.
    std::string read, line;
    std::istringstream lines(Judge("schem", folder / "m.schem"));
    while (std::getline(lines, line))
        if (!line.empty()) read += Name(line) + "\n";
    EXPECT_EQ(read, Expected(blocks, [](const Vector3i& g, ColorCode k) {
                  return At(g) + Name(ExporterImporter::JavaBlockStateText(k));
              }));
}

TEST(ModelJudge, LitematicUnpackedFromItsPublishedLayout) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = EveryKind();
    WriteLitematicFile(folder / "m.litematic", blocks, kSize, "Judge");
    EXPECT_EQ(Judge("litematic", folder / "m.litematic"),
              Expected(blocks, [](const Vector3i& g, ColorCode k) {
                  return At(g) + ExporterImporter::JavaBlockStateText(k);
              }));
    EXPECT_EQ(LitematicBitsPerBlock(2), 2);
    EXPECT_EQ(LitematicBitsPerBlock(5), 3);
    EXPECT_EQ(LitematicBitsPerBlock(104), 7);
}

TEST(ModelJudge, McstructureReadLittleEndian) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = EveryKind();
    WriteMcstructureFile(folder / "m.mcstructure", blocks, kSize);
    const std::string read = Judge("mcstructure", folder / "m.mcstructure");
    EXPECT_EQ(read, Expected(blocks, [](const Vector3i& g, ColorCode k) { return At(g) + BedrockText(k); }));
    EXPECT_NE(read.find("minecraft:oak_leaves[persistent_bit=1,update_bit=0]"), std::string::npos);
    EXPECT_NE(read.find("minecraft:oak_log[pillar_axis=y]"), std::string::npos);
}

TEST(ModelJudge, VoxReadByVoxReader) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = EveryKind();
    WriteVoxFile(folder / "m.vox", blocks, kSize);
    EXPECT_EQ(Judge("vox", folder / "m.vox"), Expected(blocks, [](const Vector3i& g, ColorCode k) {
                  char colour[8];
                  std::snprintf(colour, sizeof colour, "#%06X", VoxKindColour(k));
                  // Right-handed with z up: game (x, y, z) is voxel (x, size - 1 - z, y).
                  return At(Vector3i(g.x, kSize - 1 - g.z, g.y)) + colour;
              }));
}

}  // namespace
}  // namespace ExporterImporter
