// Which faces a chunk shows and how each is laid out, one quad per visible face: the layout of the mesh
// exports (BlockChunk::RefreshFaceMesh). The displayed mesh merges these faces (MergedMeshingTest).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Physics.h"
#include "model/BlockChunk.h"
#include "model/BlockMesh.h"
#include "model/Palette.h"
#include "model/support/CreationFixture.h"

namespace {

using engine::Vector3;

// A 16-cell creation fits in one chunk, so for this fixture a creation cell is also a cell of
// chunk (0, 0, 0), and mesh vertices read directly as cell corners. Tests set cells through
// f.matrix, then rebuild and read the result through the helpers here.
struct MeshingTest : ::testing::Test {
    CreationFixture f{16};
    std::shared_ptr<engine::Material> opaque = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> transparent = std::make_shared<engine::Material>();

    // Two separate material objects let the tests tell sub-meshes apart by pointer. They have to
    // be in place before the first rebuild hands them to the renderer.
    void SetUp() override {
        for (BlockChunk* c : {f.matrix->GetChunk(0, 0, 0)}) {
            c->DefaultMaterial = opaque;
            c->TransparentMaterial = transparent;
        }
    }
    BlockChunk& chunk() { return *f.matrix->GetChunk(0, 0, 0); }
    // The faces one quad each, after a displayed rebuild has set the renderer's materials.
    const engine::Mesh& Mesh() {
        // Both refreshes run on each call, so cells set just before it are in the result. The
        // reference is to the chunk's own mesh: after another edit, call this again.
        chunk().RefreshMesh();
        chunk().RefreshFaceMesh();
        return *chunk().faceMesh();
    }
    int Faces(int subMesh) { return static_cast<int>(Mesh().GetTriangles(subMesh).size() / 6); }
    // Entry s is the material of triangle list s. The list is whatever the last displayed rebuild
    // left, so call Mesh() first.
    const std::vector<std::shared_ptr<engine::Material>>& Materials() {
        return chunk().gameObject().GetComponent<engine::MeshRenderer>()->materials;
    }
    // Vertex colour alpha carries the occlusion value.
    std::vector<float> OcclusionOfFace(Vector3 normal) {
        const engine::Mesh& m = Mesh();
        std::vector<float> out;
        // Matching faces from the whole chunk add their four corners each, so two faces looking
        // the same way give eight values.
        for (int i = 0; i < m.vertexCount(); ++i)
            if (m.normals()[i] == normal) out.push_back(m.colors()[i].w);
        return out;
    }
};

TEST_F(MeshingTest, SingleStoneBlockHasSixUnoccludedFaces) {
    f.matrix->SetColorCode(5, 5, 5, ColorCode::Stone);
    const engine::Mesh& m = Mesh();
    // Six faces of four corners give 24 vertices, and two triangles per face give 36 indices.
    // Corners are not shared between faces, as each face has its own normal.
    EXPECT_EQ(m.vertexCount(), 24);
    // With nothing transparent in the chunk there is no empty second sub-mesh, and the material
    // list is just as short.
    ASSERT_EQ(m.subMeshCount(), 1);
    EXPECT_EQ(m.GetTriangles(0).size(), 36u);
    EXPECT_EQ(Materials(), (std::vector<std::shared_ptr<engine::Material>>{opaque}));
    for (int i = 0; i < m.vertexCount(); ++i) {
        EXPECT_EQ(m.colors()[i].w, 1.0f);
        EXPECT_GE(m.colors()[i].x, 0.9f);
        EXPECT_EQ(m.colors()[i].x, m.colors()[i].y);
    }
    // The bounds hug the filled cell, from its low corner to one past it, instead of covering the
    // whole chunk.
    EXPECT_EQ(m.bounds().min, Vector3(5, 5, 5));
    EXPECT_EQ(m.bounds().max, Vector3(6, 6, 6));
    EXPECT_FALSE(chunk().modified);
}

TEST_F(MeshingTest, FaceCullingBetweenKinds) {
    struct Case {
        const char* what;
        ColorCode a, b;
        int opaqueFaces, transparentFaces;
    };
    // Two lone blocks have 12 faces. Two of one kind lose both touching faces (10). Glass does not
    // hide the stone behind it, but stone hides the glass side, so 6 + 5. Two different
    // transparent kinds hide nothing from each other, so all 12 stay.
    const Case cases[] = {
        {"two stones", ColorCode::Stone, ColorCode::Stone, 10, 0},
        {"stone and glass", ColorCode::Stone, ColorCode::Glass, 6, 5},
        {"two glass", ColorCode::Glass, ColorCode::Glass, 0, 10},
        {"glass and stained glass", ColorCode::Glass, ColorCode::StainedGlassRed, 0, 12},
        // Lava is opaque, but its lowered surface shows the stone face beside it.
        {"stone and lava", ColorCode::Stone, ColorCode::Lava, 11, 0},
        {"leaves and leaves (opaque)", ColorCode::OakLeaves, ColorCode::OakLeaves, 10, 0},
    };
    for (const Case& c : cases) {
        f.matrix->Clear();
        f.matrix->SetColorCode(5, 5, 5, c.a);
        f.matrix->SetColorCode(6, 5, 5, c.b);
        const engine::Mesh& m = Mesh();
        int opaqueFaces = 0, transparentFaces = 0;
        const auto& materials = Materials();
        // The material decides which count a list goes to, since its index cannot: without opaque
        // faces the transparent list sits at index 0.
        for (int s = 0; s < m.subMeshCount(); ++s)
            (materials[s] == opaque ? opaqueFaces : transparentFaces) +=
                static_cast<int>(m.GetTriangles(s).size() / 6);
        EXPECT_EQ(opaqueFaces, c.opaqueFaces) << c.what;
        EXPECT_EQ(transparentFaces, c.transparentFaces) << c.what;
        if (opaqueFaces && transparentFaces) {
            EXPECT_EQ(materials[0], opaque) << c.what;
        }
    }
}

TEST_F(MeshingTest, WaterSurfaceIsLoweredAndItsSidesCut) {
    f.matrix->SetColorCode(5, 5, 5, ColorCode::Water);
    const engine::Mesh& m = Mesh();
    ASSERT_EQ(m.vertexCount(), 24);
    EXPECT_EQ(Materials(), (std::vector<std::shared_ptr<engine::Material>>{transparent}));
    // One atlas row is 1/128 of the height, so this is a quarter of the way into row 8: 1 -
    // 8.25/128 = 0.935546875. The side loses its top quarter of texture along with its top quarter
    // of height, so the picture is cut and not squeezed. The value is exact in binary, which
    // allows EXPECT_EQ.
    const float topV = 1.0f - (0.25f + 8.0f) * 0.0078125f;  // a lowered side's texture starts at 0.25
    for (int i = 0; i < m.vertexCount(); ++i) {
        const Vector3 v = m.vertices()[i], n = m.normals()[i];
        // Picks the upper two corners of each side face; the lower two stay at y = 5.
        if (n.y == 0 && v.y > 5.0f) {
            EXPECT_EQ(v.y, 5.75f);
            EXPECT_EQ(m.uv()[i].y, topV);
        }
        if (n.y == 1) {
            EXPECT_EQ(v.y, 5.75f);
        }
        if (n.y == -1) {
            EXPECT_EQ(v.y, 5.0f);
        }
    }
}

TEST_F(MeshingTest, WaterColumnLowersOnlyItsTop) {
    f.matrix->SetColorCode(5, 5, 5, ColorCode::Water);
    f.matrix->SetColorCode(5, 6, 5, ColorCode::Water);
    const engine::Mesh& m = Mesh();
    EXPECT_EQ(m.vertexCount(), 40);  // upper: top + 4 lowered sides; lower: 4 full sides + bottom
    float highestSide = 0;
    int tops = 0;
    for (int i = 0; i < m.vertexCount(); ++i) {
        if (m.normals()[i].y == 0 && m.vertices()[i].y <= 6.0f)
            highestSide = std::max(highestSide, m.vertices()[i].y);
        // The lower block's top is hidden by the same liquid above it, so the only upward face is
        // the upper block's, with four corners.
        if (m.normals()[i].y == 1) {
            ++tops;
            EXPECT_EQ(m.vertices()[i].y, 6.75f);
        }
    }
    EXPECT_EQ(highestSide, 6.0f);  // the lower block's sides are full height
    EXPECT_EQ(tops, 4);
}

// Faces are counted by normal: four corners at x = 6 from the stone and four at x = 7 from the
// water. A water side turned toward the stone would point to -x and not be counted.
TEST_F(MeshingTest, SolidBesideAWaterSurfaceShowsItsFace) {
    f.matrix->SetColorCode(5, 5, 5, ColorCode::Stone);
    f.matrix->SetColorCode(6, 5, 5, ColorCode::Water);
    EXPECT_EQ(OcclusionOfFace({1, 0, 0}).size(), 8u);  // the stone's +x face and the water's
}

// The block at (5, 5, 5) has water above and stays full height, while its neighbour stops at 5.75.
// Culling the side between them, as for two equal full blocks, would leave a gap from 5.75 to 6.
TEST_F(MeshingTest, CoveredLiquidShowsItsFullSideBesideALoweredSurfaceOfTheSameLiquid) {
    f.matrix->SetColorCode(5, 5, 5, ColorCode::Water);
    f.matrix->SetColorCode(5, 6, 5, ColorCode::Water);
    f.matrix->SetColorCode(6, 5, 5, ColorCode::Water);  // a surface: nothing above it
    const engine::Mesh& m = Mesh();
    int fullSideTowardSurface = 0;
    for (int i = 0; i < m.vertexCount(); ++i)
        if (m.normals()[i] == Vector3(1, 0, 0) && m.vertices()[i].x == 6.0f && m.vertices()[i].y == 5.0f)
            ++fullSideTowardSurface;
    // Two is the lower edge of a single quad. The neighbour's own +x side lies at x = 7 and the
    // upper block's starts at y = 6, so neither is counted.
    EXPECT_EQ(fullSideTowardSurface, 2);
}

TEST_F(MeshingTest, AmbientOcclusionLevels) {
    f.matrix->SetColorCode(5, 5, 5, ColorCode::Stone);
    f.matrix->SetColorCode(5, 6, 4, ColorCode::Stone);  // edge neighbour above, toward -z
    {
        const engine::Mesh& m = Mesh();
        for (int i = 0; i < m.vertexCount(); ++i)
            if (m.normals()[i] == Vector3(0, 1, 0) && m.vertices()[i].y == 6.0f &&
                m.vertices()[i].x <= 6.0f && m.vertices()[i].z >= 5.0f && m.vertices()[i].z <= 6.0f) {
                // The two corners at z = 5 touch the new stone and lose one sixth; the two at z =
                // 6 touch nothing and stay at 1.
                EXPECT_FLOAT_EQ(m.colors()[i].w, m.vertices()[i].z == 5.0f ? 5.0f / 6.0f : 1.0f);
            }
    }
    f.matrix->SetColorCode(4, 6, 5, ColorCode::Stone);  // and toward -x: an inner corner at (5, 6, 5)
    const engine::Mesh& m = Mesh();
    // Guards against the loop passing without having met the corner at all.
    bool sawHalf = false;
    for (int i = 0; i < m.vertexCount(); ++i)
        if (m.normals()[i] == Vector3(0, 1, 0) && m.vertices()[i] == Vector3(5, 6, 5)) {
            EXPECT_FLOAT_EQ(m.colors()[i].w, 0.5f);
            sawHalf = true;
        }
    EXPECT_TRUE(sawHalf);
    EXPECT_FLOAT_EQ(BlockMesh::GetAmbientOcclusion(false, false, true), 5.0f / 6.0f);
    // Each filled cell takes off a sixth, so two leave 2/3. The next case is the exception: with
    // the first two both filled the result is 1/2 even though the third is empty, the same as for
    // three filled cells.
    EXPECT_FLOAT_EQ(BlockMesh::GetAmbientOcclusion(true, false, true), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(BlockMesh::GetAmbientOcclusion(true, true, false), 0.5f);
    // Axis value 6 yields four zeros instead of an error.
    EXPECT_EQ(BlockMesh::GetAmbientOcclusions({}, static_cast<SignedAxis>(6)),
              (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(MeshingTest, BottomLayerKeepsItsFaceAndIsDarkenedByTheGround) {
    f.matrix->SetColorCode(5, 0, 5, ColorCode::Stone);
    const std::vector<float> bottom = OcclusionOfFace({0, -1, 0});
    EXPECT_EQ(bottom.size(), 4u);  // face culling does not look into the ground
    const engine::Mesh& m = Mesh();
    for (int i = 0; i < m.vertexCount(); ++i)
        if (m.normals()[i] == Vector3(1, 0, 0)) {
            // At a lower corner of this side, the ground fills the cell below and the diagonal
            // one, while the cell beside it is empty: 1 - 2/6 = 2/3. The upper corners have no
            // filled neighbours.
            EXPECT_FLOAT_EQ(m.colors()[i].w, m.vertices()[i].y == 0.0f ? 2.0f / 3.0f : 1.0f);
        }
    // The ground's grass under it keeps its top face too.
    BlockChunk& ground = *f.ground->GetChunk(0, 0, 0);
    ground.RefreshFaceMesh();
    // A slab of 16 by 16 cells, one deep: 256 tops, 64 sides and 256 bottoms with four corners
    // each make 2304. Culling the top under the stone would take away four.
    EXPECT_EQ(ground.faceMesh()->vertexCount(), 16 * 16 * 4 + 4 * 16 * 4 + 16 * 16 * 4);
}

// In this checkerboard no two neighbours are of one kind, and different transparent kinds do not
// cull each other, so all 4096 cells keep six faces: 24576 quads, 98304 vertices and 147456
// indices. The highest index is past 65535, so indices must stay 32 bits wide.
TEST_F(MeshingTest, WorstCaseChunkExceedsSixteenBitIndices) {
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z)
                f.matrix->SetColorCode(x, y, z,
                                       (x + y + z) % 2 ? ColorCode::StainedGlassRed : ColorCode::Glass);
    const engine::Mesh& m = Mesh();
    EXPECT_EQ(m.vertexCount(), 98304);
    EXPECT_EQ(m.triangleCount() * 3, 147456);
    const auto& indices = m.GetTriangles(0);
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 98303u);
}

TEST_F(MeshingTest, TexturesComeFromTheKindsAtlasRow) {
    f.matrix->SetColorCode(5, 5, 5, ColorCode::GrassBlock);
    const engine::Mesh& m = Mesh();
    for (int i = 0; i < m.vertexCount(); ++i) {
        // Counts rows from the top of the atlas, with 0.5 added to round to the nearest edge.
        // Corners lie on the edges of a row, so 1 and 2 together mean row 1.
        const int row = static_cast<int>((1.0f - m.uv()[i].y) * 128.0f + 0.5f);
        EXPECT_TRUE(row == 1 || row == 2) << m.uv()[i].y;
        const float column = m.uv()[i].x * 8.0f;
        // The top uses the first of eight columns, the other faces later ones. Corners on the
        // shared edge sit at exactly 1, so both checks allow it.
        if (m.normals()[i].y == 1) {
            EXPECT_LE(column, 1.0f);
        } else {
            EXPECT_GE(column, 1.0f);
        }
    }
}

TEST_F(MeshingTest, ModifiedChunksRebuildOncePerFrame) {
    f.matrix->SetColorCode(5, 5, 5, ColorCode::Stone);
    // The version number shows a rebuild even when the resulting geometry would look the same.
    const uint64_t before = chunk().mesh()->version();
    f.Frame();
    const uint64_t after = chunk().mesh()->version();
    EXPECT_GT(after, before);
    f.Frame();  // nothing changed: no rebuild
    EXPECT_EQ(chunk().mesh()->version(), after);
}

TEST_F(MeshingTest, RaysFindTheBlockUnderThemOnChunkMeshes) {
    // A larger creation than the fixture's, so that the hit chunk has indices other than zero. Its
    // frame has to run before the ray, as that builds the chunk meshes the ray meets.
    CreationFixture big(64);
    big.matrix->SetColorCode(40, 10, 20, ColorCode::Stone);
    big.Frame();
    // Cell centre in creation space, seen from straight above.
    const float s = 2.0f / 64.0f;
    const Vector3 centre(-1 + (40 + 0.5f) * s, 1.5f, -1 + (20 + 0.5f) * s);
    const auto hit = engine::Physics::Raycast(big.scene, engine::Ray(centre, {0, -1, 0}));
    ASSERT_TRUE(hit);
    // Cell (40, 10, 20) divided by 16 gives chunk 2-0-1. The creation spans -1 to 1, so the cell's
    // top is at -1 + 11/32 = -0.65625.
    EXPECT_EQ(hit->gameObject().name, "Block chunk 2-0-1");
    EXPECT_NEAR(hit->point.y, -1 + 11 * s, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    // The hit lies on the border between layers 10 and 11, where rounding could pick either. Half
    // a cell back along the normal lands in the middle of the block.
    EXPECT_EQ(big.matrix->WorldToLocalPosition(hit->point - hit->normal * (s / 2)), Vector3i(40, 10, 20));
}

}  // namespace
