// Gathering the corners: which meshes take part, their placement, the print-service turn, the normals and
// the colour of meshes without vertex colours.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "export/mesh/MeshCorners.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Errors.h"
#include "model/KindColors.h"
#include "model/Palette.h"

namespace ExporterImporter {
namespace {

using engine::Vector3;

// The entry stores only the address of `mesh`, so the mesh must outlive it. Its colour stays
// empty, which matters only when GatherCorners is asked for colours and the mesh has none of its
// own.
MeshToExport Entry(const engine::Mesh& mesh, Vector3 position = Vector3(0.0f),
                   Vector3 scale = Vector3(1.0f)) {
    return {"test mesh", &mesh, position, scale, std::nullopt};
}

// StlObj placement applies the parent's scale and position, raises y by 1 and multiplies by 50.
// With the default parent, (1, 0, 1) becomes (50, 50, 50). The four vertices come out as six
// corners because each triangle gets its own copies.
TEST(MeshCorners, UnitSquareAtTheOriginLiesAtFifty) {
    const auto square = ExporterImporter::test::UnitSquare();
    const MeshToExport meshes[] = {Entry(*square)};
    const Corners corners = GatherCorners(meshes, Placement::StlObj, false);
    // An ASSERT rather than an EXPECT, so that a short result ends the test before the loop below
    // reads past its end.
    ASSERT_EQ(corners.vertices.size(), 6u);
    // With the last argument false the colour list stays empty instead of being filled with a
    // default.
    EXPECT_TRUE(corners.colors.empty());
    const Vector3 expected[] = {{0, 50, 0}, {0, 50, 50}, {50, 50, 50}, {50, 50, 50}, {50, 50, 0}, {0, 50, 0}};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(corners.vertices[i], expected[i]) << i;
}

TEST(MeshCorners, ParentPlacementAndPlyMirror) {
    // A chunk vertex at cell (4, 2, 6) of a 16-cell matrix, whose object sits at (-1, -1, -1), scaled 1/8.
    const auto mesh = ExporterImporter::test::MakeMesh({{4, 2, 6}, {0, 0, 0}, {16, 16, 16}}, {0, 1, 2});
    const MeshToExport meshes[] = {Entry(*mesh, Vector3(-1.0f), Vector3(0.125f))};
    const Corners stl = GatherCorners(meshes, Placement::StlObj, false);
    // Scaled and moved, (4, 2, 6) is (-0.5, -0.75, -0.25). Raising y by 1 gives 0.25, and times 50
    // that is (-25, 12.5, -12.5).
    EXPECT_EQ(stl.vertices[0], Vector3(-25, 12.5f, -12.5f));
    EXPECT_EQ(stl.vertices[1], Vector3(-50, 0, -50));
    EXPECT_EQ(stl.vertices[2], Vector3(50, 100, 50));
    const Corners ply = GatherCorners(meshes, Placement::Ply, false);
    // Ply placement treats y alike but takes 1 - x and 1 - z: (1 + 0.5) * 50 = 75 and (1 + 0.25) *
    // 50 = 62.5. The far cell corner (16, 16, 16) therefore lands at x and z 0.
    EXPECT_EQ(ply.vertices[0], Vector3(75, 12.5f, 62.5f));
    EXPECT_EQ(ply.vertices[1], Vector3(100, 0, 100));
    EXPECT_EQ(ply.vertices[2], Vector3(0, 100, 0));
}

// Corners follow the order of the entries, then of the sub-meshes, then of the indices, with no
// sorting or merging. The second part's indices 3, 2, 1 must come out in just that order, since it
// decides which way the triangle faces.
TEST(MeshCorners, KeepsObjectAndSubMeshOrderAndSkipsBrokenIndexLists) {
    auto twoParts = ExporterImporter::test::MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2});
    twoParts->SetSubMeshCount(2);
    twoParts->SetTriangles({3, 2, 1}, 1);
    // Five indices in all: not whole triangles, so the mesh is left out.
    auto ragged = std::make_shared<engine::Mesh>();
    auto data = ragged->BeginEdit();
    data.vertices = {{9, 9, 9}, {8, 8, 8}, {7, 7, 7}};
    // The first sub-mesh is a whole triangle on its own, yet none of its corners may appear: the
    // mesh is dropped as a whole, without an error, and the meshes after it still follow.
    data.subMeshes = {{0, 1, 2}, {0, 1}};
    ragged->EndEdit();
    const auto last = ExporterImporter::test::MakeMesh({{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {2, 1, 0});
    const MeshToExport meshes[] = {Entry(*twoParts), Entry(*ragged), Entry(*last)};

    const Corners corners = GatherCorners(meshes, Placement::StlObj, false);
    const Vector3 expected[] = {{0, 50, 0},  {50, 50, 0},  {0, 100, 0}, {0, 50, 50}, {0, 100, 0},
                                {50, 50, 0}, {0, 50, 100}, {0, 150, 0}, {100, 50, 0}};
    ASSERT_EQ(corners.vertices.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(corners.vertices[i], expected[i]) << i;
}

// Only the parent's position and scale reach the entry. The chunk's own position and the parent's
// rotation are set to values that would show up in the results if they were used.
TEST(MeshCorners, SceneObjectsGiveTheirMeshAndTheirParentsPlacement) {
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateGameObject("Blocks");
    parent.transform().localPosition = {1, 2, 3};
    parent.transform().localScale = {0.5f, 0.25f, 2};
    parent.transform().localRotation = engine::Euler(0, 90, 0);  // ignored
    engine::GameObject& chunk = scene.CreateGameObject("Chunk", &parent.transform());
    chunk.transform().localPosition = {7, 7, 7};  // ignored
    chunk.AddComponent<engine::MeshFilter>().mesh = ExporterImporter::test::UnitSquare();
    engine::GameObject& empty = scene.CreateGameObject("No mesh", &parent.transform());
    // A MeshFilter whose mesh was never set: the object is passed over and gives no entry.
    empty.AddComponent<engine::MeshFilter>();
    engine::GameObject& loose = scene.CreateGameObject("Root object");
    loose.AddComponent<engine::MeshFilter>().mesh = ExporterImporter::test::UnitSquare();

    // The list order differs from the order of creation, and the result keeps the list's: chunk
    // first, then the loose object, with the empty one dropped.
    engine::GameObject* objects[] = {&empty, &chunk, &loose};
    const std::vector<MeshToExport> meshes = MeshesOfObjects(objects);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].name, "Chunk");
    EXPECT_EQ(meshes[0].parentPosition, Vector3(1, 2, 3));
    EXPECT_EQ(meshes[0].parentScale, Vector3(0.5f, 0.25f, 2));
    // An object without a parent gets position 0 and scale 1, which leave its vertices unchanged
    // before the placement.
    EXPECT_EQ(meshes[1].parentPosition, Vector3(0.0f));
    EXPECT_EQ(meshes[1].parentScale, Vector3(1.0f));
}

TEST(MeshCorners, ColoursComeFromTheVerticesOrTheMeshsOwnColour) {
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 0.5f};
    const auto coloured = ExporterImporter::test::UnitSquare({red, green, red, green});
    const auto tube = ExporterImporter::test::UnitSquare();
    MeshToExport tubeEntry = Entry(*tube);
    // This mesh has no vertex colours, so the entry's colour is given to all six of its corners.
    // The other entry needs none, as its mesh brings its own.
    tubeEntry.color = GetKindColor(ColorCode::ConcreteBlue);
    const MeshToExport meshes[] = {Entry(*coloured), tubeEntry};

    const Corners corners = GatherCorners(meshes, Placement::Ply, true);
    ASSERT_EQ(corners.colors.size(), 12u);
    // Colours follow the same indices as the positions. The square's triangles use vertices 0, 1,
    // 2 and 2, 3, 0, so the vertex colours red, green, red, green become this row. Green keeps its
    // alpha of 0.5.
    const engine::Color expected[] = {red, green, red, red, green, red};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(corners.colors[i], expected[i]) << i;
    for (size_t i = 6; i < 12; ++i)
        EXPECT_EQ(corners.colors[i], Palette::GetColorFromHexString("#2D2F8F")) << i;
}

// Missing colours matter only when they are asked for: the same entry passes with false and throws
// with true. The message must not contain the entry's name, here "Polyline 3".
TEST(MeshCorners, MeshWithoutAnyColourIsRefusedForColouredFormats) {
    const auto tube = ExporterImporter::test::UnitSquare();
    MeshToExport entry = Entry(*tube);
    entry.name = "Polyline 3";
    const MeshToExport meshes[] = {entry};
    EXPECT_NO_THROW(GatherCorners(meshes, Placement::StlObj, false));
    try {
        GatherCorners(meshes, Placement::StlObj, true);
        // Reached only if nothing was thrown; without it a missing error would let the test pass.
        FAIL() << "no error";
    } catch (const formats::FormatError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "a part of the creation has no colours, which OBJ and PLY files need for every corner");
    }
}

TEST(MeshCorners, IndexBeyondTheVerticesIsAnError) {
    engine::Mesh mesh;
    auto data = mesh.BeginEdit();  // the builder path, which trusts its caller
    data.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2. Three indices do make a whole triangle, so the mesh is
    // not skipped like a ragged one, and index 3 has to be caught when its vertex is looked up.
    data.subMeshes = {{0, 1, 3}};
    mesh.EndEdit();
    const MeshToExport meshes[] = {Entry(mesh)};
    EXPECT_THROW(GatherCorners(meshes, Placement::StlObj, false), formats::FormatError);
}

// The turn works in place and maps (x, y, z) to (-x, -z, -y). Turning (10, 20, 30) by 90 degrees
// about x gives (10, -30, 20), and 180 degrees about y then gives (-10, -30, -20). Swapping signs
// and axes keeps the result exact, so the first checks need no tolerance.
TEST(MeshCorners, PrintServiceTurnIsEulerNinetyThenOneEighty) {
    std::vector<Vector3> corners = {{10, 20, 30}, {-1.5f, 0, 2}};
    RotateForPrintService(corners);
    EXPECT_EQ(corners[0], Vector3(-10, -30, -20));
    EXPECT_EQ(corners[1], Vector3(1.5f, -2, 0));
    // The same turn as the engine's rotation of those Euler angles (x applied first), up to its rounding.
    const Vector3 turned = engine::Euler(90, 180, 0) * Vector3(10, 20, 30);
    EXPECT_NEAR(turned.x, -10, 1e-4);
    EXPECT_NEAR(turned.y, -30, 1e-4);
    EXPECT_NEAR(turned.z, -20, 1e-4);
}

TEST(MeshCorners, KindColoursForTubes) {
    EXPECT_EQ(GetKindColor(ColorCode::ConcreteRed), Palette::GetColorFromHexString("#8E2121"));
    EXPECT_EQ(GetKindColor(ColorCode::GrassBlock), Palette::GetColorFromHexString("#5A9C35"));
    EXPECT_EQ(GetKindColor(ColorCode::GlazedTerracottaBlack), Palette::GetColorFromHexString("#1D1D21"));
    EXPECT_EQ(GetKindColor(ColorCode::Clear).w, 0.0f);
    // A value that names no kind still gets a colour, that of ConcretePink, instead of an error.
    EXPECT_EQ(GetKindColor(static_cast<ColorCode>(500)), GetKindColor(ColorCode::ConcretePink));
    // Starts at 1 because Clear, checked above, is fully transparent, while the kinds in this
    // range must be opaque.
    for (int value = 1; value < kColorCodeCount; ++value) {
        const engine::Color c = GetKindColor(static_cast<ColorCode>(value));
        EXPECT_EQ(c.w, 1.0f) << value;
        // Not the parser's fallback for a malformed entry.
        EXPECT_NE(c, engine::Color(0, 0, 0, 1)) << value;
    }
}

}  // namespace
}  // namespace ExporterImporter
