// The displayed chunk mesh: coplanar faces of one kind and one corner shading merged into rectangles (its
// first sub-mesh, drawn with the cell grid: the atlas tile's corner as texture coordinate, the occlusion
// alone as vertex colour, the cell shades in the grid), and the faces that stay alone as the per-face mesh
// has them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "model/BlockChunk.h"
#include "model/Palette.h"
#include "model/support/CreationFixture.h"
#include "model/support/MergedCoverage.h"

namespace {

using engine::Vector3;

struct MergedMeshingTest : ::testing::Test {
    CreationFixture f{16};
    BlockChunk& chunk() { return *f.matrix->GetChunk(0, 0, 0); }
    const engine::Mesh& Mesh() {
        chunk().RefreshMesh();
        return *chunk().mesh();
    }
    int Quads() { return Mesh().vertexCount() / 4; }
    void Fill(Vector3i from, Vector3i to, ColorCode kind) {
        for (int x = from.x; x < to.x; ++x)
            for (int y = from.y; y < to.y; ++y)
                for (int z = from.z; z < to.z; ++z) f.matrix->SetColorCode(x, y, z, kind);
    }
    // The quads with this normal, as their four corners.
    std::vector<std::array<Vector3, 4>> QuadsFacing(Vector3 normal) {
        const engine::Mesh& m = Mesh();
        std::vector<std::array<Vector3, 4>> out;
        for (int i = 0; i < m.vertexCount(); i += 4)
            if (m.normals()[i] == normal)
                out.push_back(
                    {m.vertices()[i], m.vertices()[i + 1], m.vertices()[i + 2], m.vertices()[i + 3]});
        return out;
    }
};

TEST_F(MergedMeshingTest, BoxesOfOneKindBecomeAQuadPerSide) {
    struct Case {
        const char* what;
        Vector3i from, to;
        ColorCode kind;
        int quads;
    };
    // Above the ground's reach (its occlusion shades the lowest row apart).
    const Case cases[] = {
        {"one block", {5, 5, 5}, {6, 6, 6}, ColorCode::Stone, 6},
        {"a slab across the chunk", {0, 5, 0}, {16, 6, 16}, ColorCode::Stone, 6},
        {"a cube", {3, 4, 6}, {7, 8, 10}, ColorCode::Bricks, 6},
        {"a column", {2, 2, 2}, {3, 15, 3}, ColorCode::OakWood, 6},
        // Opaque, and its top layer a lowered surface: each side a lowered strip over the full rows.
        {"a lava cube", {3, 4, 6}, {7, 8, 10}, ColorCode::Lava, 4 * 2 + 2},
    };
    for (const Case& c : cases) {
        f.matrix->Clear();
        Fill(c.from, c.to, c.kind);
        EXPECT_EQ(Quads(), c.quads) << c.what;
        EXPECT_EQ(Mesh().bounds().min, Vector3(c.from.x, c.from.y, c.from.z)) << c.what;
        EXPECT_EQ(Mesh().bounds().max, Vector3(c.to.x, c.to.y, c.to.z)) << c.what;
    }
}

TEST_F(MergedMeshingTest, FacesOfDifferentKindsStayApart) {
    for (int x = 0; x < 16; ++x) f.matrix->SetColorCode(x, 5, 5, x % 2 ? ColorCode::Stone : ColorCode::Dirt);
    // Each cell keeps its top, bottom and two long sides; the row's ends close it.
    EXPECT_EQ(Quads(), 16 * 4 + 2);
    f.matrix->Clear();
    for (int x = 0; x < 16; ++x) f.matrix->SetColorCode(x, 5, 5, x < 8 ? ColorCode::Stone : ColorCode::Dirt);
    EXPECT_EQ(Quads(), 2 * 4 + 2);
}

TEST_F(MergedMeshingTest, AnOcclusionEdgeMergesAlongItAndStaysLinearAcrossIt) {
    Fill({2, 5, 0}, {14, 6, 16}, ColorCode::Stone);
    Fill({0, 6, 8}, {16, 7, 9}, ColorCode::Stone);  // a wall across the slab at z = 8, longer than it
    // The slab's top: the strips beside the wall darken toward it (side and corner: 2/3) and run its
    // whole length; the rest is one rectangle on either side.
    const auto tops = QuadsFacing({0, 1, 0});
    int slabTops = 0;
    for (const auto& q : tops) slabTops += q[0].y == 6.0f;
    EXPECT_EQ(slabTops, 4);
    const engine::Mesh& m = Mesh();
    for (int i = 0; i < m.vertexCount(); ++i) {
        const Vector3 v = m.vertices()[i];
        if (m.normals()[i] != Vector3(0, 1, 0) || v.y != 6.0f) continue;
        const bool atWall = v.z == 8.0f || v.z == 9.0f;
        EXPECT_FLOAT_EQ(m.colors()[i].w, atWall ? 2.0f / 3.0f : 1.0f) << v.x << " " << v.z;
    }
}

TEST_F(MergedMeshingTest, ACornerShadeKeepsItsFaceAlone) {
    Fill({0, 5, 0}, {16, 6, 16}, ColorCode::Stone);
    f.matrix->SetColorCode(8, 6, 8, ColorCode::Stone);  // one block on the slab
    // Its four edge neighbours on the slab take a side each (strips); the four diagonal ones take a
    // corner shade only and stay single faces.
    int single = 0;
    for (const auto& q : QuadsFacing({0, 1, 0})) {
        const Vector3 size = glm::max(glm::max(q[0], q[1]), glm::max(q[2], q[3])) -
                             glm::min(glm::min(q[0], q[1]), glm::min(q[2], q[3]));
        single += q[0].y == 6.0f && size.x == 1 && size.z == 1;
    }
    EXPECT_EQ(single, 4 + 4);
}

TEST_F(MergedMeshingTest, ALiquidSurfaceMergesAtItsLoweredHeight) {
    Fill({2, 5, 2}, {10, 6, 6}, ColorCode::Lava);
    const auto tops = QuadsFacing({0, 1, 0});
    ASSERT_EQ(tops.size(), 1u);
    for (const Vector3& corner : tops[0]) EXPECT_EQ(corner.y, 5.75f);
    const auto sides = QuadsFacing({1, 0, 0});
    ASSERT_EQ(sides.size(), 1u);
    float highest = 0, lowest = 9, widest = 0;
    for (const Vector3& corner : sides[0]) {
        highest = std::max(highest, corner.y), lowest = std::min(lowest, corner.y);
        widest = std::max(widest, corner.z);
    }
    EXPECT_EQ(highest, 5.75f);
    EXPECT_EQ(lowest, 5.0f);
    EXPECT_EQ(widest, 6.0f);
    EXPECT_EQ(Quads(), 6);
}

// They blend in the order they are drawn, so they keep the per-face mesh's quads and order.
TEST_F(MergedMeshingTest, TransparentFacesStayOneQuadEachInTheirOrder) {
    Fill({3, 4, 6}, {7, 8, 10}, ColorCode::Glass);
    Fill({8, 2, 2}, {14, 4, 8}, ColorCode::Water);
    Fill({10, 4, 9}, {11, 9, 15}, ColorCode::StainedGlassRed);
    Fill({0, 0, 0}, {16, 1, 16}, ColorCode::Stone);
    const engine::Mesh& merged = Mesh();
    chunk().RefreshFaceMesh();
    const engine::Mesh& faces = *chunk().faceMesh();
    ASSERT_EQ(merged.subMeshCount(), 2);  // the stone floor merged, and the transparent faces
    ASSERT_EQ(faces.subMeshCount(), 2);
    const auto& mergedQuads = merged.GetTriangles(1);
    const auto& faceQuads = faces.GetTriangles(1);
    ASSERT_EQ(mergedQuads.size(), faceQuads.size());
    for (size_t i = 0; i < faceQuads.size(); ++i) {
        ASSERT_EQ(merged.vertices()[mergedQuads[i]], faces.vertices()[faceQuads[i]]) << i;
        ASSERT_EQ(merged.uv()[mergedQuads[i]], faces.uv()[faceQuads[i]]) << i;
        ASSERT_EQ(merged.colors()[mergedQuads[i]], faces.colors()[faceQuads[i]]) << i;
    }
    EXPECT_LT(merged.GetTriangles(0).size(), faces.GetTriangles(0).size());
}

TEST_F(MergedMeshingTest, RectanglesCarryTheTileCornerAndTheOcclusionFacesAloneTheirOwn) {
    Fill({4, 4, 4}, {6, 6, 6}, ColorCode::GrassBlock);          // merges into a quad per side
    f.matrix->SetColorCode(10, 10, 10, ColorCode::GrassBlock);  // alone: no neighbour of its kind
    const engine::Mesh& m = Mesh();
    const Palette& palette = *Palette::Instance();
    ASSERT_EQ(m.subMeshCount(), 2);
    const auto& rectangles = m.GetTriangles(0);
    ASSERT_EQ(rectangles.size(), 6u * 6);
    for (const uint32_t i : rectangles) {
        const Vector3 n = m.normals()[i];
        const int axis = n.x != 0 ? 0 : n.y != 0 ? 1 : 2;
        const auto signedAxis = static_cast<SignedAxis>(axis + (n[axis] < 0 ? 3 : 0));
        EXPECT_EQ(m.uv()[i], palette.MapUVCoordinates({0, 0}, ColorCode::GrassBlock, signedAxis));
        EXPECT_EQ(m.colors()[i], engine::Color(1.0f));  // unoccluded, and no shade
    }
    // The grass top has its own tile.
    EXPECT_NE(palette.MapUVCoordinates({0, 0}, ColorCode::GrassBlock, SignedAxis::PosY),
              palette.MapUVCoordinates({0, 0}, ColorCode::GrassBlock, SignedAxis::PosX));
    // The lone block's faces are the per-face mesh's, its shade in their colour.
    chunk().RefreshFaceMesh();
    const engine::Mesh& faces = *chunk().faceMesh();
    const auto& alone = m.GetTriangles(1);
    ASSERT_EQ(alone.size(), 6u * 6);
    const auto it = std::find(faces.vertices().begin(), faces.vertices().end(), m.vertices()[alone[0]]);
    ASSERT_NE(it, faces.vertices().end());
    const auto first = static_cast<size_t>(it - faces.vertices().begin());
    for (size_t v = 0; v < 24; ++v) {
        EXPECT_EQ(m.vertices()[alone[0] + v], faces.vertices()[first + v]);
        EXPECT_EQ(m.uv()[alone[0] + v], faces.uv()[first + v]);
        EXPECT_EQ(m.colors()[alone[0] + v], faces.colors()[first + v]);
    }
    EXPECT_EQ(m.colors()[alone[0]].x, chunk().ColorModifier(10, 10, 10));
    const auto* renderer = chunk().gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->cellGridSubMeshes, 1u);  // the rectangles only
}

// Only leaves have see-through texels among opaque kinds: their faces, merged and alone, go to sub-meshes of
// their own, and only those are drawn with the alpha test.
TEST_F(MergedMeshingTest, LeavesHaveSubMeshesOfTheirOwnAndOnlyTheyAreCutOut) {
    struct Case {
        const char* what;
        std::vector<ColorCode> kinds;  // of the filled slab, a lone block beside it, a glass block
        int subMeshes;
        uint32_t cells, solid;
    };
    const Case cases[] = {
        {"stone slab, lone stone", {ColorCode::Stone, ColorCode::Stone}, 2, 0b01, 0b11},
        {"leaf slab, lone leaf", {ColorCode::OakLeaves, ColorCode::SpruceLeaves}, 2, 0b01, 0b00},
        {"stone slab, lone leaf", {ColorCode::Stone, ColorCode::OakLeaves}, 2, 0b01, 0b01},
        {"leaf slab, lone stone, glass",
         {ColorCode::BirchLeaves, ColorCode::Stone, ColorCode::Glass},
         3,
         0b001,
         0b010},
    };
    for (const Case& c : cases) {
        chunk().Clear();
        Fill({2, 2, 2}, {8, 3, 8}, c.kinds[0]);
        f.matrix->SetColorCode(12, 12, 12, c.kinds[1]);
        if (c.kinds.size() > 2) f.matrix->SetColorCode(0, 12, 0, c.kinds[2]);
        const engine::Mesh& m = Mesh();
        const auto* renderer = chunk().gameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(m.subMeshCount(), c.subMeshes) << c.what;
        EXPECT_EQ(renderer->cellGridSubMeshes, c.cells) << c.what;
        EXPECT_EQ(renderer->solidSubMeshes, c.solid) << c.what;
        chunk().RefreshFaceMesh();
        EXPECT_EQ(merged_coverage::Problem(chunk()), "") << c.what;
    }
    // Stone, leaves, both merged and alone: five sub-meshes, in that order.
    chunk().Clear();
    Fill({0, 0, 0}, {4, 1, 4}, ColorCode::Stone);
    Fill({0, 5, 0}, {4, 6, 4}, ColorCode::JungleLeaves);
    f.matrix->SetColorCode(10, 10, 10, ColorCode::Stone);
    f.matrix->SetColorCode(14, 10, 10, ColorCode::DarkOakLeaves);
    f.matrix->SetColorCode(14, 14, 14, ColorCode::Ice);
    const engine::Mesh& m = Mesh();
    const auto* renderer = chunk().gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(m.subMeshCount(), 5);
    EXPECT_EQ(renderer->cellGridSubMeshes, 0b00011u);
    EXPECT_EQ(renderer->solidSubMeshes, 0b00101u);
    EXPECT_EQ(renderer->materials[4], chunk().TransparentMaterial);
}

TEST_F(MergedMeshingTest, TheRendererGetsTheCellShadesBesideTheMergedMesh) {
    Fill({3, 4, 5}, {5, 5, 6}, ColorCode::Stone);
    f.matrix->SetColorCode(15, 0, 1, ColorCode::Stone);
    Mesh();
    const auto* renderer = chunk().gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer->cellGrid);
    const engine::CellGrid& grid = *renderer->cellGrid;
    EXPECT_EQ(grid.origin, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(grid.size, (std::array<int, 3>{16, 16, 16}));
    ASSERT_EQ(grid.shades.size(), 16u * 16 * 16);
    for (const Vector3i& c : {Vector3i(3, 4, 5), Vector3i(15, 0, 1), Vector3i(0, 0, 0)}) {
        const float shade = chunk().ColorModifier(c.x, c.y, c.z);
        EXPECT_EQ(grid.shades[(c.z * 16 + c.y) * 16 + c.x], static_cast<uint8_t>(shade * 255 + 0.5f));
        EXPECT_GE(grid.shades[(c.z * 16 + c.y) * 16 + c.x], 229);  // 0.9 and up
    }
    // A chunk further along keeps its own origin; a matrix showing one quad per face hands over none.
    CreationFixture big(40);
    big.matrix->SetColorCode(20, 35, 1, ColorCode::Stone);
    big.matrix->SetColorCode(21, 35, 1, ColorCode::Stone);
    BlockChunk& far = *big.matrix->GetChunk(1, 2, 0);
    far.RefreshMesh();
    EXPECT_TRUE(far.gameObject().GetComponent<engine::MeshRenderer>()->cellGrid);
    EXPECT_EQ(far.cellGrid()->origin, (std::array<int, 3>{16, 32, 0}));
    EXPECT_EQ(far.cellGrid()->size, (std::array<int, 3>{16, 8, 16}));
    big.matrix->MergeDisplayedFaces = false;
    far.RefreshMesh();
    EXPECT_FALSE(far.gameObject().GetComponent<engine::MeshRenderer>()->cellGrid);
    EXPECT_EQ(far.mesh()->vertexCount(), 40);
    EXPECT_NE(far.mesh()->colors()[0], engine::Color(1.0f));  // the shade is in the vertex colour again
}

TEST_F(MergedMeshingTest, RaysOnAMergedFloorFindTheCellUnderThem) {
    CreationFixture big(64);
    for (int x = 0; x < 64; ++x)
        for (int z = 0; z < 64; ++z)
            big.matrix->SetColorCode(x, 10, z, x < 40 ? ColorCode::Stone : ColorCode::Dirt);
    big.Frame();
    const float s = 2.0f / 64.0f;
    for (const auto& [x, z] : {std::pair{0, 0}, {17, 5}, {31, 63}, {39, 40}, {40, 40}, {63, 16}}) {
        for (const float inset : {0.5f, 0.02f, 0.98f}) {
            const Vector3 above(-1 + (x + inset) * s, 1.5f, -1 + (z + inset) * s);
            const auto hit = engine::Physics::Raycast(big.scene, engine::Ray(above, {0, -1, 0}));
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->point.y, -1 + 11 * s, 1e-5f);
            EXPECT_EQ(big.matrix->WorldToLocalPosition(hit->point - hit->normal * (s / 2)),
                      Vector3i(x, 10, z));
        }
    }
}

}  // namespace
