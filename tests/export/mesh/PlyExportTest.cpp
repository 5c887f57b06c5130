// ASCII PLY: the header, corner and face lines, colour bytes, golden hash, and assimp as the judge.
#include <gtest/gtest.h>

#include "export/mesh/MeshExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Errors.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using engine::Vector3;

// Builds the expected header. The properties stand in the order of the values on a corner line:
// position, normal, then four colour bytes. As corners are not shared, callers pass three vertices
// for each face.
std::string Header(int vertices, int faces) {
    return "ply\nformat ascii 1.0\ncomment Created with Cubeharbor for Minecraft\nelement vertex " +
           std::to_string(vertices) +
           "\nproperty float x\nproperty float y\nproperty float z\nproperty float nx\nproperty float ny\n"
           "property float nz\nproperty uchar red\nproperty uchar green\nproperty uchar blue\n"
           "property uchar alpha\nelement face " +
           std::to_string(faces) + "\nproperty list uchar int vertex_indices\nend_header\n";
}

// Without meshes the header is still complete and both counts are 0, so the file remains readable
// as PLY.
TEST(PlyExport, EmptyExportIsAHeaderOfNothing) {
    test::TempFolder folder;
    WritePLY(folder / "empty.ply", {});
    EXPECT_EQ(test::ReadText(folder / "empty.ply"), Header(0, 0));
}

// Colour parts are clamped to 0..1, multiplied by 255 and cut off, not rounded: 0.999 gives 254,
// 0.5 gives 127, while 2 and -1 become 255 and 0. Unlike OBJ, alpha is written. Face lines start
// with the corner count 3 and use indices from 0, listed backwards because negating z mirrors the
// triangles.
TEST(PlyExport, LinesOfTwoTriangles) {
    test::TempFolder folder;
    const auto square =
        test::UnitSquare({{1, 0.999f, 0.5f, 1}, {0, 0.25f, 2, -1}, {0.75f, 1, 0, 0.5f}, {0, 0, 0, 1}});
    const MeshToExport meshes[] = {{"square", square.get(), Vector3(0.0f), Vector3(1.0f), {}}};
    WritePLY(folder / "square.ply", meshes);
    // x and z mirrored about 1 before the change of handedness: the square lies at x 0..50, z -50..0.
    EXPECT_EQ(test::ReadText(folder / "square.ply"), Header(6, 2) +
                                                         "50 50 -50 0 1 0 255 254 127 255\n"
                                                         "50 50 0 0 1 0 0 63 255 0\n"
                                                         "0 50 0 0 1 0 191 255 0 127\n"
                                                         "0 50 0 0 1 0 191 255 0 127\n"
                                                         "0 50 -50 0 1 0 0 0 0 255\n"
                                                         "50 50 -50 0 1 0 255 254 127 255\n"
                                                         "3 2 1 0\n"
                                                         "3 5 4 3\n");
}

// As with OBJ, corners that are not whole triangles give false and a colour count that differs
// from the corner count throws.
TEST(PlyExport, WriterChecksItsInput) {
    test::TempFolder folder;
    const Vector3 corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const engine::Color colors[] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    EXPECT_FALSE(SavePLY(folder / "ragged.ply", corners, colors));
    EXPECT_THROW(SavePLY(folder / "short.ply", std::span(corners, 3), std::span(colors, 1)),
                 formats::FormatError);
    // Both checks must come before a file is left in the folder.
    EXPECT_TRUE(folder.List().empty());
}

// The name is trimmed, and "#" and ":" each become "_", while inner spaces stay: "  Big #1: tower
// " gives "Big _1_ tower". The returned path lies in the cache folder.
TEST(PlyExport, CacheFileNamedAfterTheCreation) {
    test::ScopedCache cache;
    const auto square = test::UnitSquare({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    const MeshToExport meshes[] = {{"square", square.get(), Vector3(0.0f), Vector3(1.0f), {}}};
    EXPECT_EQ(ExportToPLY(meshes, Database::MetaData{"  Big #1: tower  ", {}}),
              (cache.Cache() / "Big _1_ tower.ply").string());
    // Without metadata the fallback name is used.
    EXPECT_EQ(ExportToPLY(meshes, std::nullopt), (cache.Cache() / "New Creation.ply").string());
}

// Pins the whole file byte for byte, including header, number text and colour bytes, which the
// assimp tests would not notice in such detail.
TEST(PlyExport, GoldenHash) {
    test::TempFolder folder;
    const auto mesh = test::GoldenMesh();
    const MeshToExport meshes[] = {test::GoldenEntry(*mesh)};
    WritePLY(folder / "golden.ply", meshes);
    EXPECT_EQ(test::Sha256(folder / "golden.ply"),
              "0164e44d42360af725e273415a74b0e906feafec7d3b489ad22b57fd355b58f5");
}

TEST(PlyExport, AssimpReadsChunkMeshes) {
    const std::vector<PositionBlock> blocks = {{ColorCode::Water, 5, 0, 5}, {ColorCode::Stone, 5, 1, 5}};
    test::CreationMeshes creation(blocks, 16);
    test::TempFolder folder;
    WritePLY(folder / "pool.ply", creation.meshes);
    const test::AssimpInfo info = test::Assimp(folder / "pool.ply");
    // Water under stone still has its lowered surface, sides and bottom; the stone keeps its bottom face,
    // since water is transparent.
    EXPECT_EQ(info.faces, (6 + 6) * 2);
    // Twelve squares make 24 triangles, and with three corners of their own each, 72 vertices.
    EXPECT_EQ(info.vertices, (6 + 6) * 2 * 3);
    // Cells 5..6 of 16 in x and z, mirrored about 1: 50 * (1 - (-1 + 2 * 5 / 16)) = 68.75.
    EXPECT_EQ(info.minimum, Vector3(62.5f, 0, -68.75f));
    // The mirror swaps the ends: the far side of the cell, 6 of 16, gives the smaller value, 50 *
    // (1 - (-1 + 2 * 6 / 16)) = 62.5. Negating z afterwards puts that range at -68.75 to -62.5.
    // The two stacked blocks reach y = 2 * 6.25 = 12.5.
    EXPECT_EQ(info.maximum, Vector3(68.75f, 12.5f, -62.5f));
}

// Here -o names the output file, whereas the OBJ test relies on the default name in the current
// folder.
TEST(PlyExport, CommandLineExport) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = test::SolidCube(3, 6, ColorCode::OakLeaves);
    test::WriteCreationFolder(folder / "Bush", blocks, 16);
    const fs::path out = folder / "bush.ply";
    const test::RunResult run = test::RunProgram({test::CubeharborExecutable().string(), "export", "ply",
                                                  (folder / "Bush").string(), "-o", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const test::AssimpInfo info = test::Assimp(out);
    // Cells 3 to 5 make a cube 3 blocks wide with 9 squares on each of its 6 sides, two triangles
    // per square. Leaves thus hide the faces between each other; if they did not, the count would
    // be higher.
    EXPECT_EQ(info.faces, 6 * 9 * 2);
    test::CreationMeshes creation(blocks, 16);
    WritePLY(folder / "library.ply", creation.meshes);
    // Comparing with the library's own output shows that the command line adds or changes nothing.
    EXPECT_EQ(test::ReadText(out), test::ReadText(folder / "library.ply"));
}

}  // namespace
}  // namespace ExporterImporter
