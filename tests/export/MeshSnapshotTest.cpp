// The creation snapshot the command line exports from: the editor's object tree, the blocks in the
// matrix, the objects handed to the exporters, and what it refuses.
#include <gtest/gtest.h>

#include "MeshExportTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "export/CreationSnapshot.h"
#include "export/MeshExport.h"
#include "formats/Errors.h"
#include "model/BlockMatrix.h"
#include "storage/Database.h"

namespace exporting {
namespace {

namespace fs = std::filesystem;

TEST(MeshSnapshot, LoadsTheBlocksInTheEditorsOrder) {
    test::TempFolder folder;
    // File order differs from the editor's; one block lies outside the volume and is dropped, as the
    // editor's matrix drops it.
    const std::vector<PositionBlock> blocks = {{ColorCode::Stone, 5, 1, 2},
                                               {ColorCode::Lava, 0, 3, 1},
                                               {ColorCode::Dirt, 0, 2, 7},
                                               {ColorCode::Glass, 8, 0, 0}};
    test::WriteCreationFolder(folder / "c", blocks, 8);
    const CreationSnapshot snapshot(folder / "c");
    EXPECT_EQ(snapshot.BuildSize(), 8);
    EXPECT_EQ(snapshot.Matrix().Size(), 8);
    EXPECT_EQ(snapshot.GetActiveBlocks(),
              (std::vector<PositionBlock>{
                  {ColorCode::Dirt, 0, 2, 7}, {ColorCode::Lava, 0, 3, 1}, {ColorCode::Stone, 5, 1, 2}}));
    EXPECT_EQ(snapshot.Content().activeBlocks, blocks);
}

TEST(MeshSnapshot, HandsTheChunkObjectsOfTheBlocksLayerToTheExporters) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Stone, 17, 0, 0}};
    test::WriteCreationFolder(folder / "c", blocks, 20);
    CreationSnapshot snapshot(folder / "c");
    // A freeform shape under "Freeform" comes first; an object on another layer is left out.
    engine::Transform* freeform = snapshot.Root().transform().Find("Freeform");
    ASSERT_NE(freeform, nullptr);
    engine::GameObject& tube = snapshot.Scene().CreateGameObject("Polyline", freeform);
    tube.layer = engine::Layers::Freeform;
    snapshot.Scene().CreateGameObject("Handle", freeform).layer = engine::Layers::SceneGUI;

    const std::vector<engine::GameObject*> objects = snapshot.GetObjectsForExport();
    ASSERT_EQ(objects.size(), 1u + 8u);  // 20 cells: two chunks per axis
    EXPECT_EQ(objects[0], &tube);
    for (size_t i = 1; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->layer, engine::Layers::Blocks);
        EXPECT_EQ(objects[i]->transform().parent(), &snapshot.Matrix().transform());
    }
    // Only the two chunks holding a block have triangles; the whole export is the same as the file the
    // editor's entry point writes.
    test::ScopedCache cache;
    const std::vector<engine::GameObject*> chunks(objects.begin() + 1, objects.end());
    const std::string path =
        ExporterImporter::ExportToSTL(chunks, true, Database::MetaData{"Two", {}}, false);
    EXPECT_EQ(fs::file_size(path), 84u + 2 * 12 * 50u);
}

TEST(MeshSnapshot, CellsOnlySnapshotBuildsNoMeshes) {
    test::TempFolder folder;
    test::WriteCreationFolder(folder / "c", test::SolidCube(0, 3), 8);
    const CreationSnapshot cells(folder / "c", CreationSnapshot::kDefaultShadeSeed,
                                 CreationSnapshot::Meshes::Skip);
    EXPECT_EQ(cells.GetActiveBlocks().size(), 27u);
    EXPECT_EQ(
        ExporterImporter::CountTriangles(ExporterImporter::MeshesOfObjects(cells.GetObjectsForExport())), 0u);
    const CreationSnapshot meshed(folder / "c");
    EXPECT_EQ(meshed.GetActiveBlocks(), cells.GetActiveBlocks());
    EXPECT_EQ(
        ExporterImporter::CountTriangles(ExporterImporter::MeshesOfObjects(meshed.GetObjectsForExport())),
        6u * 9 * 2);
}

TEST(MeshSnapshot, TheGroundDarkensTheLowestCorners) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = {{ColorCode::Stone, 2, 0, 2}, {ColorCode::Stone, 5, 4, 5}};
    test::WriteCreationFolder(folder / "c", blocks, 8);
    const CreationSnapshot snapshot(folder / "c");
    const std::vector<engine::GameObject*> objects = snapshot.GetObjectsForExport();
    const auto meshes = ExporterImporter::MeshesOfObjects(objects);
    ASSERT_EQ(meshes.size(), 1u);
    const engine::Mesh& mesh = *meshes[0].mesh;
    // Side-face vertices at the floor (y = 0) of the block on the ground take the grass's occlusion; the
    // floating block's are not darkened by anything.
    float lowest = 1, floating = 0;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const engine::Vector3& v = mesh.vertices()[i];
        const float occluded = mesh.colors()[i].w;  // alpha carries the occlusion alone
        if (v.y == 0 && mesh.normals()[i].y == 0) lowest = std::min(lowest, occluded);
        if (v.y == 4) floating = std::max(floating, occluded);
    }
    EXPECT_LT(lowest, 1.0f);
    EXPECT_EQ(floating, 1.0f);
}

TEST(MeshSnapshot, SameFolderSameColours) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = test::SolidCube(0, 3, ColorCode::Bricks);
    test::WriteCreationFolder(folder / "c", blocks, 8);
    std::string first, second;
    for (std::string* text : {&first, &second}) {
        const CreationSnapshot snapshot(folder / "c");
        const std::vector<engine::GameObject*> objects = snapshot.GetObjectsForExport();
        ExporterImporter::WriteOBJ(folder / "out.obj", ExporterImporter::MeshesOfObjects(objects));
        *text = test::ReadText(folder / "out.obj");
    }
    EXPECT_EQ(first, second);
}

TEST(MeshSnapshot, RefusesWhatItCannotLoad) {
    test::TempFolder folder;
    fs::create_directory(folder / "empty");
    EXPECT_THROW(CreationSnapshot(folder / "empty"), formats::IOError);
    test::WriteText(folder / "empty" / Database::kBrixmoldFileName, "not gzip, not NBT");
    EXPECT_THROW(CreationSnapshot(folder / "empty"), formats::FormatError);

    const PositionBlock one[] = {{ColorCode::Stone, 0, 0, 0}};
    test::WriteCreationFolder(folder / "huge", one, CreationSnapshot::kMaxBuildSize + 1);
    try {
        CreationSnapshot snapshot(folder / "huge");
        FAIL() << "no error";
    } catch (const formats::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("build size 257"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace exporting
