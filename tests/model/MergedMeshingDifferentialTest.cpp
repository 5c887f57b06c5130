// The displayed (merged) chunk mesh against the chunk's faces one quad each, over random creations of
// several chunks with the ground beneath: the merged quads cover exactly the faces, each once, in the same
// sub-mesh, with the same normal and atlas tile, and their shading at every face's corners is the face's
// occlusion (the face's colour is that times the cell's shade, which the renderer takes from the chunk's
// cell grid).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>

#include "engine/MeshRenderer.h"
#include "model/BlockChunk.h"
#include "model/Palette.h"
#include "model/support/CreationFixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A face of a cell: its outward axis (0..2 and sign), the cell, and whether it is a lowered liquid face.
struct FaceId {
    // The sign is 1 or -1, and x, y, z are the cell in the matrix, not a corner of the face.
    int axis, sign, x, y, z;
    bool lowered;
    // Gives the ordering std::map needs; every member takes part, so faces of one cell stay
    // separate keys.
    auto operator<=>(const FaceId&) const = default;
};

// What the per-face mesh says about one face, kept for comparison with the merged quad that covers
// it.
struct FaceFacts {
    int subMesh;
    Vector3 normal;
    std::vector<std::pair<Vector3, float>> cornerOcclusion;  // corner position, occlusion there
};

// Expects a normal along one axis; the first non-zero component decides.
int AxisOf(const Vector3& n) {
    return n.x != 0 ? 0 : n.y != 0 ? 1 : 2;
}

bool IsLowered(const Vector3 (&corners)[4]) {
    for (const Vector3& c : corners)
        if (c.y != std::floor(c.y)) return true;
    return false;
}

// The cell whose face this quad corner set belongs to: the corners' lowest cell on the back side.
Vector3i CellOf(const Vector3& lowest, const Vector3& normal) {
    // Right as it stands for faces pointing the negative way, which lie on their cell's lower
    // boundary. Faces pointing the positive way lie on the upper one and need the steps below: the
    // +x face of cell 5 is at x = 6.
    Vector3 p = glm::floor(lowest);
    if (normal.x > 0) p.x -= 1;
    // Half a cell is taken off before rounding so that full and lowered tops both work: 6 gives
    // 5.5 and 5.75 gives 5.25, both cell 5. Taking 1 off the rounded height would put the lowered
    // top in cell 4.
    if (normal.y > 0) p.y = std::floor(lowest.y - 0.5f);
    if (normal.z > 0) p.z -= 1;
    return {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z)};
}

// Occlusion at `p` inside the quad (corners a..d, triangles a b c and c d a), by the barycentric weights of
// the triangle holding it.
float Interpolated(const Vector3 (&c)[4], const float (&value)[4], const Vector3& p) {
    // Solves p = a + v (b - a) + w (d - a) by dot products and returns the weights of a, b and d,
    // which add up to 1. The triangle must have an area, or den is zero.
    auto weights = [&](const Vector3& a, const Vector3& b, const Vector3& d) {
        const Vector3 v0 = b - a, v1 = d - a, v2 = p - a;
        const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
        const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1), den = d00 * d11 - d01 * d01;
        const float v = (d11 * d20 - d01 * d21) / den, w = (d00 * d21 - d01 * d20) / den;
        return Vector3(1 - v - w, v, w);
    };
    const Vector3 first = weights(c[0], c[1], c[2]);
    // The small negative allowance keeps points on an edge or on the diagonal from being turned
    // away by rounding. In a rectangle the corner c[3] gets weights 1, -1, 1 here, so it goes on
    // to the second triangle, where it gets exactly value[3].
    if (first.x >= -1e-5f && first.y >= -1e-5f && first.z >= -1e-5f)
        return first.x * value[0] + first.y * value[1] + first.z * value[2];
    // Taken without a check of its own, so p must lie within the quad.
    const Vector3 second = weights(c[2], c[3], c[0]);
    return second.x * value[2] + second.y * value[3] + second.z * value[0];
}

// Indexes the per-face mesh by face. It relies on six indices per quad, the first of them naming
// the first of four consecutive vertices.
std::map<FaceId, FaceFacts> FacesOfFaceMesh(const engine::Mesh& m) {
    std::map<FaceId, FaceFacts> faces;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& indices = m.GetTriangles(s);
        for (size_t q = 0; q < indices.size(); q += 6) {
            const uint32_t base = indices[q];
            Vector3 corners[4];
            for (int v = 0; v < 4; ++v) corners[v] = m.vertices()[base + v];
            const Vector3 n = m.normals()[base];
            const Vector3 lowest =
                glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
            const Vector3i cell = CellOf(lowest, n);
            const int axis = AxisOf(n);
            FaceFacts facts{s, n, {}};
            // Alpha carries the occlusion alone, while red, green and blue are also multiplied by
            // the cell's shade.
            for (int v = 0; v < 4; ++v) facts.cornerOcclusion.push_back({corners[v], m.colors()[base + v].w});
            faces[{axis, n[axis] > 0 ? 1 : -1, cell.x, cell.y, cell.z, IsLowered(corners)}] = facts;
        }
    }
    return faces;
}

// Uses the map of faces as a checklist: each merged quad strikes off the faces it spans. A face
// covered twice is missing at the second lookup, and one never covered is still there at the end.
void ExpectMergedCoversFaces(BlockChunk& chunk, const std::string& where) {
    chunk.RefreshMesh();
    chunk.RefreshFaceMesh();
    const engine::Mesh& merged = *chunk.mesh();
    std::map<FaceId, FaceFacts> faces = FacesOfFaceMesh(*chunk.faceMesh());
    const Palette& palette = *Palette::Instance();
    const BlockMatrix& matrix = *chunk.ParentBlockMatrix;
    size_t covered = 0;
    for (int s = 0; s < merged.subMeshCount(); ++s) {
        const auto& indices = merged.GetTriangles(s);
        ASSERT_EQ(indices.size() % 6, 0u) << where;
        for (size_t q = 0; q < indices.size(); q += 6) {
            const uint32_t base = indices[q];
            // The order also fixes which diagonal splits the quad, and Interpolated assumes this
            // same split.
            const uint32_t expected[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
            ASSERT_TRUE(std::equal(expected, expected + 6, indices.begin() + static_cast<long>(q))) << where;
            Vector3 c[4];
            float occlusion[4];
            for (int v = 0; v < 4; ++v) {
                c[v] = merged.vertices()[base + v];
                occlusion[v] = merged.colors()[base + v].w;
                const Color colour = merged.colors()[base + v];
                ASSERT_TRUE(colour.x == colour.w && colour.y == colour.w && colour.z == colour.w) << where;
                ASSERT_EQ(merged.normals()[base + v], merged.normals()[base]) << where;
                ASSERT_EQ(merged.uv()[base + v], merged.uv()[base]) << where;
            }
            const Vector3 n = merged.normals()[base];
            const int axis = AxisOf(n), sign = n[axis] > 0 ? 1 : -1;
            const Vector3 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
            const Vector3 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
            ASSERT_EQ(lo[axis], hi[axis]) << where << ": a quad off its plane";
            const bool lowered = IsLowered(c);
            const Vector3i first = CellOf(lo, n);
            // Every cell the rectangle spans in its plane is one face of the per-face mesh.
            const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
            // Rounded up because a lowered side face is only 0.75 high and still counts as one row
            // of cells.
            for (int i = 0; i < static_cast<int>(std::ceil(hi[u] - lo[u])); ++i)
                for (int j = 0; j < static_cast<int>(std::ceil(hi[v] - lo[v])); ++j) {
                    Vector3i cell = first;
                    cell[u] += i, cell[v] += j;
                    // The lowered flag is part of the key, so a quad at the full height cannot
                    // pass for a lowered face of the same cell.
                    const auto it = faces.find({axis, sign, cell.x, cell.y, cell.z, lowered});
                    ASSERT_NE(it, faces.end())
                        << where << ": a merged quad covers no face at " << cell.ToString();
                    const FaceFacts& face = it->second;
                    EXPECT_EQ(face.subMesh, s) << where;
                    EXPECT_EQ(face.normal, n) << where;
                    // The vertices are in the matrix's own cell coordinates, so the cell is looked
                    // up without adding the chunk's origin.
                    const ColorCode kind = matrix.GetColorCode(cell);
                    // Positive axes are numbered 0 to 2 and negative ones 3 to 5, so a face
                    // pointing down is 1 + 3 = 4.
                    const auto slotAxis = static_cast<SignedAxis>(axis + (sign < 0 ? 3 : 0));
                    EXPECT_EQ(merged.uv()[base], palette.MapUVCoordinates({0, 0}, kind, slotAxis))
                        << where << " " << cell.ToString();
                    // Comparing at each cell's corners, not only at the rectangle's, catches a
                    // merge across faces whose shading does not run on evenly.
                    for (const auto& [corner, value] : face.cornerOcclusion)
                        EXPECT_NEAR(Interpolated(c, occlusion, corner), value, 1e-5f)
                            << where << " corner " << corner.x << " " << corner.y << " " << corner.z;
                    faces.erase(it);
                    ++covered;
                }
            // The EXPECT checks above do not leave the function, so this stops after the first bad
            // quad instead of reporting every later one.
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_TRUE(faces.empty()) << where << ": " << faces.size() << " faces left uncovered";
    // Merging must not change the outline, so both meshes have equal bounds.
    EXPECT_EQ(merged.bounds().min, chunk.faceMesh()->bounds().min) << where;
    EXPECT_EQ(merged.bounds().max, chunk.faceMesh()->bounds().max) << where;
    EXPECT_LE(merged.vertexCount(), chunk.faceMesh()->vertexCount()) << where;
}

// Takes one draw for an empty cell and two for a filled one, so an added or removed draw changes
// every later cell of a seed.
ColorCode RandomKind(std::mt19937& random, int fillPercent) {
    // Repeats are weights: of the 12 entries stone has 3 and water 2, which gives neighbours of
    // one kind a better chance to merge.
    static constexpr ColorCode kKinds[] = {
        ColorCode::Stone,     ColorCode::GrassBlock, ColorCode::OakLeaves, ColorCode::Glass,
        ColorCode::Water,     ColorCode::Lava,       ColorCode::Dirt,      ColorCode::StainedGlassRed,
        ColorCode::GoldBlock, ColorCode::Stone,      ColorCode::Water,     ColorCode::Stone,
    };
    // The draw is 0 to 99, so a fillPercent of 15 keeps the 15 values below it.
    if (static_cast<int>(random() % 100) >= fillPercent) return ColorCode::Clear;
    return kKinds[random() % std::size(kKinds)];
}

TEST(MergedMeshingDifferentialTest, MergedQuadsCoverTheFacesWithTheirTilesAndOcclusion) {
    struct Case {
        int size, fillPercent;
        uint32_t seed;
        bool layered;  // layers of one kind with random holes: much to merge
    };
    // No size is a multiple of 16, so each creation also has cut-off chunks: 37 splits into 16, 16
    // and 5.
    const Case cases[] = {
        {21, 50, 1, false}, {37, 15, 2, false}, {37, 85, 3, false}, {40, 90, 4, true}, {24, 60, 5, true}};
    for (const Case& c : cases) {
        CreationFixture f(c.size);
        std::mt19937 random(c.seed);
        for (int x = 0; x < c.size; ++x)
            for (int y = 0; y < c.size; ++y)
                for (int z = 0; z < c.size; ++z) {
                    ColorCode kind = RandomKind(random, c.fillPercent);
                    // RandomKind still decides where the holes are; only the kind is replaced, by
                    // height. Rows 6 and 13 are water, rows 0, 3 and 9 glass, rows 1 and 2 stone.
                    if (c.layered && kind != ColorCode::Clear)
                        kind = y % 7 == 6 ? ColorCode::Water : y % 3 ? ColorCode::Stone : ColorCode::Glass;
                    f.matrix->SetColorCode(x, y, z, kind);
                }
        // Punches holes in the ground's top layer. Draws go up to 63, past the edge of these
        // grounds, and writes outside are ignored, so fewer holes appear than there are rounds.
        for (int i = 0; i < c.size * 3; ++i)
            f.ground->SetColorCode(static_cast<int>(random() % 64), f.ground->Size() - 1,
                                   static_cast<int>(random() % 64), ColorCode::Clear);
        const std::string what = "size " + std::to_string(c.size) + " seed " + std::to_string(c.seed);
        // The ground is checked too, since faces on either side of the seam depend on the cells
        // across it.
        for (BlockMatrix* m : {f.matrix, f.ground}) {
            const int n = m->ChunkCountPerAxis();
            for (int cx = 0; cx < n; ++cx)
                for (int cy = 0; cy < n; ++cy)
                    for (int cz = 0; cz < n; ++cz) {
                        ExpectMergedCoversFaces(*m->GetChunk(cx, cy, cz),
                                                what + (m == f.ground ? " ground" : "") + " chunk " +
                                                    std::to_string(cx) + "-" + std::to_string(cy) + "-" +
                                                    std::to_string(cz));
                        // A failed ASSERT only leaves the helper, so the loops have to be ended
                        // here.
                        if (HasFailure()) return;
                    }
        }
    }
}

}  // namespace
