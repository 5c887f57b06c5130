// OBJ with vertex colours: the exact lines, file naming, golden hash, and assimp as the judge of chunk
// meshes.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "export/mesh/MeshExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Errors.h"
#include "model/KindColors.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using engine::Vector3;

// No meshes is valid input: the file is still written, with nothing but its first line.
TEST(ObjExport, EmptyExportIsTheCommentLine) {
    test::TempFolder folder;
    WriteOBJ(folder / "empty.obj", {});
    EXPECT_EQ(test::ReadText(folder / "empty.obj"), "# Created with Cubeharbor for Minecraft.\n");
}

// The writer negates z, so the corner gathered at (0, 50, 50) is written as 0 50 -50. That mirrors
// the triangles, so each face lists its corners backwards, 3 2 1, to keep the normal pointing up.
// Indices count from 1, and all corners of a face name the normal of its last corner. Colours have
// three parts: the alpha of 0.5 is not written.
TEST(ObjExport, LinesOfTwoTriangles) {
    test::TempFolder folder;
    const auto square = test::UnitSquare({{1, 0, 0, 1}, {0, 0.5f, 1, 1}, {0.25f, 1, 0, 0.5f}, {0, 0, 0, 1}});
    const MeshToExport meshes[] = {{"square", square.get(), Vector3(0.0f), Vector3(1.0f), {}}};
    WriteOBJ(folder / "square.obj", meshes);
    EXPECT_EQ(test::ReadText(folder / "square.obj"),
              "# Created with Cubeharbor for Minecraft.\n"
              "v 0 50 0 1 0 0\n"
              "v 0 50 -50 0 0.5 1\n"
              "v 50 50 -50 0.25 1 0\n"
              "v 50 50 -50 0.25 1 0\n"
              "v 50 50 0 0 0 0\n"
              "v 0 50 0 1 0 0\n"
              "vn 0 1 0\nvn 0 1 0\nvn 0 1 0\n"
              "vn 0 1 0\nvn 0 1 0\nvn 0 1 0\n"
              "f 3//3 2//3 1//3\n"
              "f 6//6 5//6 4//6\n");
}

// Two kinds of bad input end differently: four corners are not whole triangles and give false,
// while three corners with two colours throw.
TEST(ObjExport, WriterChecksItsInput) {
    test::TempFolder folder;
    const Vector3 corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const engine::Color colors[] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    EXPECT_FALSE(SaveOBJWithColors(folder / "ragged.obj", corners, colors));
    EXPECT_THROW(SaveOBJWithColors(folder / "short.obj", std::span(corners, 3), std::span(colors, 2)),
                 formats::FormatError);
    // Neither call may leave a file behind, not even a partial one.
    EXPECT_TRUE(folder.List().empty());
}

// Runs the export from scene objects to the cache folder. The tube's mesh has no vertex colours,
// so its colour can come only from the callback, which is given the object.
TEST(ObjExport, TubeMeshTakesItsKindColour) {
    test::ScopedCache cache;
    engine::Scene scene;
    engine::GameObject& freeform = scene.CreateGameObject("Freeform");
    engine::GameObject& tube = scene.CreateGameObject("Polyline", &freeform.transform());
    tube.AddComponent<engine::MeshFilter>().mesh = test::UnitSquare();
    engine::GameObject* objects[] = {&tube};
    // Without a colour for the tube the export is refused, and nothing is written.
    EXPECT_THROW(ExportToOBJ(objects, std::nullopt), formats::FormatError);
    // Without metadata the file would be called "New Creation.obj", so that is the name to look
    // for after the refusal.
    EXPECT_FALSE(fs::exists(cache.Cache() / "New Creation.obj"));

    const ObjectColor kindColour = [](const engine::GameObject&) {
        return GetKindColor(ColorCode::LapisBlock);
    };
    const std::string path = ExportToOBJ(objects, Database::MetaData{"Tube", {}}, kindColour);
    EXPECT_EQ(path, (cache.Cache() / "Tube.obj").string());
    const std::string text = test::ReadText(path);
    // #2249A8
    EXPECT_NE(text.find("v 0 50 0 0.1333333 0.2862745 0.6588235\n"), std::string::npos) << text;
}

// The hash covers every byte, so a change in number text, line order or line ends fails here even
// if a reader would accept the file.
TEST(ObjExport, GoldenHash) {
    test::TempFolder folder;
    const auto mesh = test::GoldenMesh();
    const MeshToExport meshes[] = {test::GoldenEntry(*mesh)};
    WriteOBJ(folder / "golden.obj", meshes);
    EXPECT_EQ(test::Sha256(folder / "golden.obj"),
              "58b4cd663d063ea292ed8a0b55792c78e71bef658e6b1cad1bf1b0c894496549");
}

TEST(ObjExport, AssimpReadsChunkMeshes) {
    // Stone and glass side by side: the glass faces come from the chunk's second sub-mesh.
    const std::vector<PositionBlock> blocks = {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Glass, 1, 0, 0}};
    // The chunk is built from the blocks in a 16-cell volume, so one cell is 100 / 16 = 6.25 units
    // wide in the file.
    test::CreationMeshes creation(blocks, 16);
    test::TempFolder folder;
    WriteOBJ(folder / "two.obj", creation.meshes);
    const test::AssimpInfo info = test::Assimp(folder / "two.obj");
    EXPECT_EQ(info.faces, 22);  // stone keeps 6 faces, glass 5
    EXPECT_EQ(info.vertices, 66);
    // Two cells along x reach from -50 to -37.5. In z the cell lies at -50 to -43.75 before the
    // writer negates it, which gives 43.75 to 50.
    EXPECT_EQ(info.minimum, Vector3(-50, 0, 43.75f));
    EXPECT_EQ(info.maximum, Vector3(-37.5f, 6.25f, 50));
}

TEST(ObjExport, CommandLineExport) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = test::SolidCube(0, 2, ColorCode::GoldBlock);
    test::WriteCreationFolder(folder / "Gold", blocks, 16);
    const test::RunResult run =
        test::RunProgram({test::CubeharborExecutable().string(), "export", "obj", (folder / "Gold").string()},
                         test::RunOptions().InFolder(folder.Path()));
    // Without -o: the creation's name (none: "New Creation") and the format's extension, in the current
    // folder.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path out = folder / "New Creation.obj";
    EXPECT_EQ(run.out, "New Creation.obj\n");
    const test::AssimpInfo info = test::Assimp(out);
    // A cube of 2 cells a side shows 6 * 4 = 24 squares, or 48 triangles; faces between its blocks
    // are left out. Corners are not shared, hence 3 * 48 = 144 vertices.
    EXPECT_EQ(info.faces, 48);
    EXPECT_EQ(info.vertices, 144);
    test::CreationMeshes creation(blocks, 16);
    WriteOBJ(folder / "library.obj", creation.meshes);
    // The program and the library must give the same bytes for the same blocks.
    EXPECT_EQ(test::ReadText(out), test::ReadText(folder / "library.obj"));
}

}  // namespace
}  // namespace ExporterImporter
