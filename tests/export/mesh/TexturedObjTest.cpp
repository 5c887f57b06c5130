// The textured OBJ read by assimp: the archive's OBJ, material library and atlas, the blocks' material
// with the atlas as its diffuse texture, and the same triangles and bounds as the plain STL.
#include <gtest/gtest.h>

#include <regex>

#include "export/support/ExportRuns.h"
#include "support/Run.h"
#include "support/TempFolder.h"
#include "support/storage/CreationFolders.h"

namespace {

namespace fs = std::filesystem;
using namespace ExporterImporter::test;

// Returns the first whole number that follows the label, a colon and whitespace, or -1 when the
// report has no such line, so a missing line fails the comparison with a count instead of
// throwing. The label goes into the pattern as it is, so characters special to a regex would act
// as such.
int CountAfter(const std::string& text, const char* label) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(std::string(label) + R"(:\s+([0-9]+))"))
               ? std::stoi(match[1])
               : -1;
}

TEST(TexturedObj, AssimpReadsTheMaterialsAndTheAtlas) {
    test_support::TempFolder folder;
    Database::FreeformShape tube;
    tube.colorCode = ColorCode::ConcreteBlue;
    tube.shape = PolylineShape::Circle;
    tube.polylinePoints = {{{-0.5f, -0.5f, 0.0f}, 0.1f}, {{0.5f, -0.4f, 0.1f}, 0.1f}};
    const std::vector<PositionBlock> blocks = {
        {ColorCode::Stone, 1, 0, 1}, {ColorCode::OakLeaves, 2, 0, 1}, {ColorCode::Glass, 3, 0, 1}};
    // The folder is written twice: this call gives the creation its name, the next adds the tube
    // to the same blocks. The archive's file names depend on the name outliving the second write,
    // with the space turned into an underscore.
    test_support::WriteCreationFolder(folder / "Tower", blocks, 16, "My Tower");
    WriteCreation(folder / "Tower", blocks, 16, std::vector{tube});
    ExportWithCommandLine("obj-textured", folder / "Tower", folder / "tower.zip");
    ExportWithCommandLine("stl", folder / "Tower", folder / "tower.stl");

    const test_support::RunResult unzip = test_support::RunProgram(
        {"unzip", "-o", "-q", (folder / "tower.zip").string(), "-d", (folder / "x").string()});
    ASSERT_EQ(unzip.exitCode, 0) << unzip.err;
    for (const char* file : {"My_Tower.obj", "My_Tower.mtl", "My_Tower.png"})
        EXPECT_TRUE(fs::is_regular_file(folder / "x" / file)) << file;

    const std::string report = AssimpReport(folder / "x" / "My_Tower.obj");
    EXPECT_NE(report.find("'Blocks'"), std::string::npos) << report;
    EXPECT_NE(report.find("'TransparentBlocks'"), std::string::npos);
    EXPECT_NE(report.find("'FreeformShape1'"), std::string::npos);
    // The blocks' material takes its diffuse colour from the atlas picture beside the OBJ.
    EXPECT_TRUE(
        std::regex_search(report, std::regex(R"('Blocks'[^']*\$tex\.file\): \[0 / [0-9]+ \| Diffuse\])")))
        << report;
    EXPECT_NE(report.find("Texture Refs:\n    'My_Tower.png'"), std::string::npos);

    const StlFacts stl = ReadStlFacts(folder / "tower.stl");
    // Both exports come from the same folder, so a face dropped, doubled or merged in only one of
    // them shows here as a difference.
    EXPECT_EQ(CountAfter(report, "Faces"), static_cast<int>(stl.facetsWithNormal));
    std::smatch low;
    ASSERT_TRUE(std::regex_search(report, low,
                                  std::regex(R"(Minimum point\s+\(([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\))")));
    // Group 0 is the whole match, so x, y and z are groups 1 to 3. Equal minima show that both
    // files use the same axes, scale and offset.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(std::stod(low[axis + 1]), stl.minimum[axis], 1e-3);
}

}  // namespace
