// OBJ and PLY exports of creations with empty chunks: an empty creation, one of tubes only and a small
// one whose build volume has chunks without a block. Chunks without triangles add nothing to the file.
#include <gtest/gtest.h>

#include "export/support/MeshExportTestSupport.h"
#include "formats/Errors.h"
#include "storage/Database.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;

struct EmptyChunkCase {
    const char* name;
    std::vector<PositionBlock> blocks;
    int size;
    std::vector<Database::FreeformShape> shapes;
    int triangles;  // in the exported file; -1: as many as the STL export of the same creation has
};

std::vector<PositionBlock> Floor(int edge, int y) {
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < edge; ++x)
        for (int z = 0; z < edge; ++z) blocks.emplace_back(ColorCode::Stone, x, y, z);
    return blocks;
}

Database::FreeformShape Tube() {
    Database::FreeformShape tube;
    tube.colorCode = ColorCode::LapisBlock;
    tube.shape = PolylineShape::Square;
    tube.polylinePoints = {{{0.0f, 0.0f, 0.0f}, 0.1f}, {{0.5f, 0.0f, 0.0f}, 0.1f}};
    return tube;
}

class EmptyChunks : public testing::TestWithParam<EmptyChunkCase> {};

// The number after `label` in the first line that starts with it; -1 when there is none.
int CountAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find("\n" + label);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 1 + label.size()));
}

TEST_P(EmptyChunks, ObjAndPlyExportWhatTheCreationHas) {
    const EmptyChunkCase& c = GetParam();
    test::TempFolder folder;
    fs::create_directories(folder / "c");
    Database::SaveBrixmoldFileToAbsolutePath((folder / "c").string(), c.blocks,
                                             Vector3i(c.size, c.size, c.size), c.shapes);
    const fs::path stl = folder / "out.stl";
    const test::RunResult stlRun = test::RunProgram({test::CubeharborExecutable().string(), "export", "stl",
                                                     (folder / "c").string(), "-o", stl.string()});
    ASSERT_EQ(stlRun.exitCode, 0) << stlRun.err;
    const int stlTriangles = static_cast<int>(test::U32At(test::ReadBytes(stl), 80));
    if (c.triangles >= 0) {
        EXPECT_EQ(stlTriangles, c.triangles);
    }
    if (!c.shapes.empty()) {
        EXPECT_GT(stlTriangles, 0);
    }
    for (const char* format : {"obj", "ply"}) {
        const fs::path out = folder / (std::string("out.") + format);
        const test::RunResult run = test::RunProgram({test::CubeharborExecutable().string(), "export", format,
                                                      (folder / "c").string(), "-o", out.string()});
        ASSERT_EQ(run.exitCode, 0) << format << ": " << run.err;
        EXPECT_EQ(run.err, "") << format;
        const std::string text = test::ReadText(out);
        if (std::string(format) == "obj") {
            if (stlTriangles == 0) {
                EXPECT_EQ(text, "# Created with Cubeharbor for Minecraft.\n");
            }
            size_t faces = 0;
            for (size_t at = text.find("\nf "); at != std::string::npos; at = text.find("\nf ", at + 1))
                ++faces;
            EXPECT_EQ(faces, static_cast<size_t>(stlTriangles));
        } else {
            EXPECT_EQ(CountAfter(text, "element face "), stlTriangles);
            EXPECT_EQ(CountAfter(text, "element vertex "), 3 * stlTriangles);
        }
        if (stlTriangles > 0) {
            EXPECT_EQ(test::Assimp(out).faces, stlTriangles) << format;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    MeshExport, EmptyChunks,
    testing::Values(EmptyChunkCase{"EmptyCreation", {}, 16, {}, 0},
                    EmptyChunkCase{"TubesOnly", {}, 16, {Tube()}, -1},
                    // 20 cells: eight chunks, the floor fills the lower four; a flat slab keeps its top,
                    // bottom and outer sides.
                    EmptyChunkCase{"OneFloorOfTwentyCells", Floor(20, 0), 20, {}, 2 * (2 * 400 + 4 * 20)}),
    [](const testing::TestParamInfo<EmptyChunkCase>& info) { return std::string(info.param.name); });

// A mesh without triangles needs no colours; one with triangles and no colour is refused with a message
// about the creation, never about an object of the scene.
TEST(MeshExportColours, EmptyMeshNeedsNoColourAndTheRefusalSpeaksOfTheCreation) {
    const auto none = test::MakeMesh({}, {});
    const auto square = test::UnitSquare();
    const MeshToExport empty[] = {
        {"Block chunk 0-0-0", none.get(), engine::Vector3(0.0f), engine::Vector3(1.0f), {}}};
    EXPECT_TRUE(GatherCorners(empty, Placement::Ply, true).vertices.empty());

    const MeshToExport uncoloured[] = {
        {"Shape 3", square.get(), engine::Vector3(0.0f), engine::Vector3(1.0f), {}}};
    try {
        GatherCorners(uncoloured, Placement::StlObj, true);
        FAIL() << "no error";
    } catch (const formats::FormatError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("the creation"), std::string::npos) << message;
        EXPECT_EQ(message.find("Shape 3"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace ExporterImporter
