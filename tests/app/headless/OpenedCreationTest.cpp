// A creation folder opened the way the command line opens one: through the editor's Load in an editor
// scene of its own. The grid holds only cells inside the build volume, the exporters get the editor's
// objects, and what cannot be loaded is refused.
#include <gtest/gtest.h>

#include <climits>

#include "app/headless/EditorScene.h"
#include "app/headless/OpenedCreation.h"
#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Mesh.h"
#include "export/mesh/MeshExport.h"
#include "formats/Errors.h"
#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "storage/Database.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

TEST(OpenedCreation, KeepsOnlyTheGridsCellsInTheEditorsOrder) {
    TempFolder folder;
    // File order differs from the editor's; entries outside the volume (one just past it, some at the
    // ends of the integer range) are not cells of the grid.
    const std::vector<PositionBlock> blocks = {
        {ColorCode::Stone, 5, 1, 2},        {ColorCode::Lava, 0, 3, 1},
        {ColorCode::Dirt, 0, 2, 7},         {ColorCode::Glass, 8, 0, 0},
        {ColorCode::Glass, INT_MAX, 0, 0},  {ColorCode::Glass, 0, INT_MIN, 0},
        {ColorCode::Glass, -1, -1, INT_MAX}};
    WriteCreationFolder(folder / "c", blocks, 8);
    const OpenedCreation creation(folder / "c");
    EXPECT_EQ(creation.editor().BlockEditor()->Size(), 8);
    EXPECT_EQ(creation.editor().BlockEditor()->GetActiveBlocks(),
              (std::vector<PositionBlock>{
                  {ColorCode::Dirt, 0, 2, 7}, {ColorCode::Lava, 0, 3, 1}, {ColorCode::Stone, 5, 1, 2}}));
    EXPECT_EQ(creation.editor().actionStack().Count(), 0);
    EXPECT_FALSE(creation.editor().CheckChangesMade());
    EXPECT_FALSE(creation.editor().LocalStorageID) << "a folder opened by path is not in the store";
}

TEST(OpenedCreation, HandsTheChunkObjectsOfTheBlocksLayerToTheExporters) {
    TempFolder folder;
    WriteCreationFolder(folder / "c", {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Stone, 17, 0, 0}}, 20);
    OpenedCreation creation(folder / "c");
    // A freeform object under "Freeform" comes first; an object on another layer is left out.
    engine::Transform* freeform = creation.scene().root().transform().Find("Freeform");
    ASSERT_NE(freeform, nullptr);
    engine::GameObject& tube = creation.scene().scene().CreateGameObject("Polyline", freeform);
    tube.layer = engine::Layers::Freeform;
    creation.scene().scene().CreateGameObject("Handle", freeform).layer = engine::Layers::SceneGUI;

    const std::vector<engine::GameObject*> objects = creation.editor().GetObjectsForExport();
    ASSERT_EQ(objects.size(), 1u + 8u);  // 20 cells: two chunks per axis
    EXPECT_EQ(objects[0], &tube);
    for (size_t i = 1; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->layer, engine::Layers::Blocks);
        EXPECT_EQ(objects[i]->transform().parent(), &creation.scene().matrix().transform());
    }
    // Only the two chunks holding a block have triangles.
    const std::vector<engine::GameObject*> chunks(objects.begin() + 1, objects.end());
    ExporterImporter::WriteSTL(folder / "two.stl", ExporterImporter::MeshesOfObjects(chunks), true, false);
    EXPECT_EQ(fs::file_size(folder / "two.stl"), 84u + 2 * 12 * 50u);
}

TEST(OpenedCreation, ACellsOnlyOpeningBuildsNoMeshes) {
    TempFolder folder;
    std::vector<PositionBlock> cube;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z) cube.push_back({ColorCode::Stone, x, y, z});
    WriteCreationFolder(folder / "c", cube, 8);
    const OpenedCreation cells(folder / "c", OpenedCreation::Meshes::Skip);
    const OpenedCreation meshed(folder / "c");
    EXPECT_EQ(cells.editor().BlockEditor()->GetActiveBlocks(),
              meshed.editor().BlockEditor()->GetActiveBlocks());
    // Displayed: nothing without meshes; with them the cube's faces merged into fewer quads (the ground
    // shades its lowest row apart).
    const auto displayed = [](const OpenedCreation& c) {
        size_t triangles = 0;
        for (const auto& mesh : c.scene().matrix().GetMeshes()) triangles += mesh->triangleCount();
        return triangles;
    };
    EXPECT_EQ(displayed(cells), 0u);
    EXPECT_GT(displayed(meshed), 0u);
    EXPECT_LT(displayed(meshed), 6u * 9 * 2 / 3);
    // The exports build one quad per face from the cells either way.
    const auto exported = [](const OpenedCreation& c) {
        return ExporterImporter::CountTriangles(
            ExporterImporter::MeshesOfObjects(c.editor().GetObjectsForExport()));
    };
    EXPECT_EQ(exported(cells), 6u * 9 * 2);
    EXPECT_EQ(exported(meshed), 6u * 9 * 2);
}

// The command line's mesh exports build each chunk's mesh as they come to it and free it after; the
// files are the bytes of the app's export from its built meshes. Three chunks per axis (the last partial),
// opaque, transparent and liquid kinds, cells on the ground and a tube.
TEST(OpenedCreation, MeshesBuiltOnDemandWriteTheBuiltMeshesBytes) {
    TempFolder folder;
    const ColorCode kinds[] = {ColorCode::Clear, ColorCode::Stone, ColorCode::Glass, ColorCode::Water,
                               ColorCode::Lava,  ColorCode::Clear, ColorCode::Bricks};
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            for (int z = 0; z < 40; ++z)
                if (const ColorCode kind = kinds[(x * 7 + y * 13 + z * 3 + x * z) % 7];
                    kind != ColorCode::Clear)
                    blocks.emplace_back(kind, x, y, z);
    Database::FreeformShape tube;
    tube.colorCode = ColorCode::ConcreteBlue;
    tube.shape = PolylineShape::Square;
    tube.polylinePoints = {{{0.0f, 0.2f, 0.0f}, 0.05f}, {{0.3f, 0.5f, 0.2f}, 0.05f}};
    fs::create_directories(folder / "c");
    const Database::FreeformShape tubes[] = {tube};
    Database::SaveBrixmoldFileToAbsolutePath((folder / "c").string(), blocks, {40, 40, 40}, tubes);

    using Export = void (*)(const Editor&, const fs::path&);
    const std::pair<const char*, Export> formats[] = {
        {"stl", [](const Editor& e, const fs::path& p) { e.ExportSTLTo(p, false); }},
        {"obj", [](const Editor& e, const fs::path& p) { e.ExportOBJTo(p); }},
        {"ply", [](const Editor& e, const fs::path& p) { e.ExportPLYTo(p); }}};
    for (const auto& [name, write] : formats) {
        const fs::path built = folder / (std::string("built.") + name),
                       onDemand = folder / (std::string("on-demand.") + name);
        write(OpenedCreation(folder / "c").editor(), built);
        const OpenedCreation creation(folder / "c", OpenedCreation::Meshes::OnDemand);
        write(creation.editor(), onDemand);
        EXPECT_GT(fs::file_size(built), 100000u) << name;
        EXPECT_EQ(ReadText(onDemand), ReadText(built)) << name;
        // Every chunk's mesh was freed again.
        size_t chunksOnDemand = 0, chunksLeftWithMeshes = 0;
        for (const auto& m : ExporterImporter::MeshesOfObjects(creation.editor().GetObjectsForExport())) {
            if (!m.builtOnDemand) continue;
            ++chunksOnDemand;
            if (m.mesh->vertexCount() > 0) ++chunksLeftWithMeshes;
        }
        EXPECT_EQ(chunksOnDemand, 27u) << name;
        EXPECT_EQ(chunksLeftWithMeshes, 0u) << name;
    }
}

TEST(OpenedCreation, TheGroundDarkensTheLowestCorners) {
    TempFolder folder;
    WriteCreationFolder(folder / "c", {{ColorCode::Stone, 2, 0, 2}, {ColorCode::Stone, 5, 4, 5}}, 8);
    const OpenedCreation creation(folder / "c");
    const auto meshes = ExporterImporter::MeshesOfObjects(creation.editor().GetObjectsForExport());
    ASSERT_EQ(meshes.size(), 1u);
    ASSERT_TRUE(meshes[0].builtOnDemand);
    meshes[0].builtOnDemand->RefreshFaceMesh();  // as the export does when it comes to the chunk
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

TEST(OpenedCreation, SameFolderSameColours) {
    TempFolder folder;
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z) blocks.emplace_back(ColorCode::Bricks, x, y, z);
    WriteCreationFolder(folder / "c", blocks, 8);
    std::string first, second;
    for (std::string* text : {&first, &second}) {
        const OpenedCreation creation(folder / "c");
        creation.editor().ExportOBJTo(folder / "out.obj");
        *text = ReadText(folder / "out.obj");
    }
    EXPECT_EQ(first, second);
}

TEST(OpenedCreation, RefusesWhatItCannotLoad) {
    TempFolder folder;
    fs::create_directory(folder / "empty");
    EXPECT_THROW(OpenedCreation(folder / "empty"), formats::IOError);
    WriteText(folder / "empty" / Database::kBrixmoldFileName, "not gzip, not NBT");
    EXPECT_THROW(OpenedCreation(folder / "empty"), formats::FormatError);
    for (const int size : {0, BlockEditor::kMaxBuildSize + 1, 100000}) {
        WriteCreationFolder(folder / "odd", {{ColorCode::Stone, 0, 0, 0}}, size);
        try {
            OpenedCreation creation(folder / "odd");
            FAIL() << "size " << size << " was opened";
        } catch (const formats::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("build size " + std::to_string(size)), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace app::test
