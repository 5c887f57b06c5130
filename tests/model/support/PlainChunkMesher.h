/*
 * Turns a chunk's cells into quads in two passes. Build first copies the cells and a border one
 * cell wide into padded arrays, then walks the chunk in x, y, z order, choosing each cell's
 * visible faces and appending four vertices and six indices per face. The second pass takes
 * neighbours and occluders only from that copy, so the copying must come first. The occluder
 * offsets come from a constant table indexed by face axis and vertex. A mesher object can serve
 * many chunks, but only one at a time, as its arrays are overwritten by each build.
 */
#pragma once
// A plain culled chunk mesher written straight from the meshing rules: every neighbour read from a padded
// copy of the cells, every occlusion value worked out per vertex from its three named neighbours, every
// attribute appended. It is the differential tests' reference for BlockChunk::RefreshFaceMesh and the
// chunk mesh benchmark's baseline, so it stays simple rather than fast.
#include <array>
#include <cstdint>
#include <vector>

#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "model/BlockMesh.h"
#include "model/Palette.h"

namespace plain_mesher {

struct Offset {
    int dx = 0, dy = 0, dz = 0;
};

// "XpYnZn" -> (1, -1, -1): the occluder names of the meshing rules, an absent letter meaning 0.
constexpr Offset Named(const char* name) {
    Offset o;
    // Each step reads an axis letter and a sign, so a name needs an even length or the loop would
    // jump over its terminator. A sign other than 'p' counts as -1, and a letter other than X or Y
    // sets dz.
    for (const char* c = name; *c; c += 2) {
        const int step = c[1] == 'p' ? 1 : -1;
        (c[0] == 'X' ? o.dx : c[0] == 'Y' ? o.dy : o.dz) = step;
    }
    return o;
}

// Per face in SignedAxis order (PosX, PosY, PosZ, NegX, NegY, NegZ) and vertex a..d: side, side, corner.
constexpr const char* kOccluderNames[6][4][3] = {
    {{"XpYp", "XpZn", "XpYpZn"},
     {"XpYp", "XpZp", "XpYpZp"},
     {"XpZp", "XpYn", "XpYnZp"},
     {"XpYn", "XpZn", "XpYnZn"}},
    {{"XpYp", "YpZn", "XpYpZn"},
     {"YpZn", "XnYp", "XnYpZn"},
     {"XnYp", "YpZp", "XnYpZp"},
     {"YpZp", "XpYp", "XpYpZp"}},
    {{"XpZp", "YpZp", "XpYpZp"},
     {"YpZp", "XnZp", "XnYpZp"},
     {"XnZp", "YnZp", "XnYnZp"},
     {"YnZp", "XpZp", "XpYnZp"}},
    {{"XnZp", "XnYp", "XnYpZp"},
     {"XnYp", "XnZn", "XnYpZn"},
     {"XnZn", "XnYn", "XnYnZn"},
     {"XnZp", "XnYn", "XnYnZp"}},
    {{"XpYn", "YnZp", "XpYnZp"},
     {"YnZp", "XnYn", "XnYnZp"},
     {"XnYn", "YnZn", "XnYnZn"},
     {"YnZn", "XpYn", "XpYnZn"}},
    {{"XnZn", "YpZn", "XnYpZn"},
     {"YpZn", "XpZn", "XpYpZn"},
     {"XpZn", "YnZn", "XpYnZn"},
     {"XnZn", "YnZn", "XnYnZn"}},
};

struct OccluderTable {
    Offset at[6][4][3];
    constexpr OccluderTable() : at() {
        for (int a = 0; a < 6; ++a)
            for (int v = 0; v < 4; ++v)
                for (int k = 0; k < 3; ++k) at[a][v][k] = Named(kOccluderNames[a][v][k]);
    }
};
constexpr OccluderTable kOccluders;

// What one rebuild produces, in the order RefreshFaceMesh stores it.
struct Output {
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Color> colors;
    std::vector<uint32_t> opaque, transparent;
    engine::Bounds bounds;
};

class PlainChunkMesher {
  public:
    // Rebuilds `chunk` into `out`, reusing its capacity.
    void Build(const BlockChunk& chunk, Output& out) {
        out.vertices.clear(), out.normals.clear(), out.uv.clear(), out.colors.clear();
        out.opaque.clear(), out.transparent.clear();
        out.bounds = {};
        // Comes after the clearing, so that a chunk without blocks or matrix yields an empty
        // result and not the previous chunk's faces.
        if (!chunk.HasBlocks() || !chunk.ParentBlockMatrix) return;
        Gather(chunk);
        for (int x = 0; x < chunk.Size.x; ++x)
            for (int y = 0; y < chunk.Size.y; ++y)
                for (int z = 0; z < chunk.Size.z; ++z) AddCell(chunk, x, y, z, out);
    }

  private:
    static constexpr int kEdge = BlockChunk::MaxSize + 2;

    struct Face {
        const BlockMesh::FaceTemplate* shape;
        SignedAxis axis;
    };

    // Shifts each coordinate by one so that the border at -1 gets index 0: At(-1, -1, -1) is 0.
    // Valid coordinates run from -1 to the chunk's size, which may not exceed MaxSize.
    static int At(int x, int y, int z) { return ((x + 1) * kEdge + y + 1) * kEdge + z + 1; }
    ColorCode Code(int x, int y, int z) const { return static_cast<ColorCode>(codes_[At(x, y, z)]); }

    // Face culling reads the matrix without its sibling; occlusion reads it with the sibling wherever the
    // offset changes y, which only matters on the rows above and below the chunk.
    void Gather(const BlockChunk& chunk) {
        const BlockMatrix& m = *chunk.ParentBlockMatrix;
        const Vector3i o = chunk.Origin;
        // Cells beyond a smaller chunk's border keep values from an earlier build; they do no
        // harm, as lookups reach at most one cell outside the chunk.
        for (int x = -1; x <= chunk.Size.x; ++x)
            for (int y = -1; y <= chunk.Size.y; ++y)
                for (int z = -1; z <= chunk.Size.z; ++z) {
                    const int ax = o.x + x, ay = o.y + y, az = o.z + z;
                    codes_[At(x, y, z)] = static_cast<uint8_t>(m.GetColorCode(ax, ay, az, false));
                    const bool seam = y == -1 || y == chunk.Size.y;
                    occupiedWithSibling_[At(x, y, z)] = m.GetActive(ax, ay, az, seam);
                }
    }

    bool Occupied(int x, int y, int z, Offset o) const {
        return o.dy != 0 ? occupiedWithSibling_[At(x + o.dx, y + o.dy, z + o.dz)]
                         : codes_[At(x + o.dx, y + o.dy, z + o.dz)] != 0;
    }

    // Fills the front of `faces` and returns how many entries are set; the rest stay
    // uninitialised. The order here fixes the vertex order and differs from SignedAxis order, so
    // each entry carries its own axis for the occluder lookup.
    int ChooseFaces(int x, int y, int z, std::array<Face, 6>& faces) const {
        const ColorCode own = Code(x, y, z);
        const ColorCode e = Code(x + 1, y, z), w = Code(x - 1, y, z), u = Code(x, y + 1, z);
        const ColorCode d = Code(x, y - 1, z), n = Code(x, y, z + 1), s = Code(x, y, z - 1);
        int count = 0;
        const auto add = [&](const BlockMesh::FaceTemplate& shape, SignedAxis axis) {
            faces[count++] = {&shape, axis};
        };
        const bool bottom = d != own && (Palette::IsTransparent(d) || Palette::IsLiquid(d));
        // The top cell of a liquid takes the liquid shapes, and its upper face is added whatever
        // lies above, even an opaque block.
        if (Palette::IsLiquid(own) && u != own) {
            const auto side = [&](ColorCode nb) { return nb != own && Palette::IsTransparent(nb); };
            if (side(e)) add(BlockMesh::LiquidPositiveX, SignedAxis::PosX);
            if (side(w)) add(BlockMesh::LiquidNegativeX, SignedAxis::NegX);
            add(BlockMesh::LiquidPositiveY, SignedAxis::PosY);
            if (bottom) add(BlockMesh::NegativeY, SignedAxis::NegY);
            if (side(n)) add(BlockMesh::LiquidPositiveZ, SignedAxis::PosZ);
            if (side(s)) add(BlockMesh::LiquidNegativeZ, SignedAxis::NegZ);
            return count;
        }
        // The second test has no `nb != own`: a liquid cell with its own kind above still gets a
        // side face towards a neighbour of that kind which has something else above it, as where a
        // column two high stands beside one cell of the same liquid.
        const auto side = [&](ColorCode nb, ColorCode above) {
            return (nb != own && Palette::IsTransparent(nb)) || (Palette::IsLiquid(nb) && nb != above);
        };
        if (side(e, Code(x + 1, y + 1, z))) add(BlockMesh::PositiveX, SignedAxis::PosX);
        if (side(w, Code(x - 1, y + 1, z))) add(BlockMesh::NegativeX, SignedAxis::NegX);
        if (u != own && Palette::IsTransparent(u)) add(BlockMesh::PositiveY, SignedAxis::PosY);
        if (bottom) add(BlockMesh::NegativeY, SignedAxis::NegY);
        if (side(n, Code(x, y + 1, z + 1))) add(BlockMesh::PositiveZ, SignedAxis::PosZ);
        if (side(s, Code(x, y + 1, z - 1))) add(BlockMesh::NegativeZ, SignedAxis::NegZ);
        return count;
    }

    void AddCell(const BlockChunk& chunk, int x, int y, int z, Output& out) const {
        const ColorCode own = Code(x, y, z);
        if (own == ColorCode::Clear) return;
        std::array<Face, 6> faces;
        const int count = ChooseFaces(x, y, z, faces);
        if (count == 0) return;
        const engine::Vector3 p(static_cast<float>(chunk.Origin.x + x),
                                static_cast<float>(chunk.Origin.y + y),
                                static_cast<float>(chunk.Origin.z + z));
        // Only cells with a face reach this point, so buried ones do not widen the bounds. A cell
        // counts as a full unit cube, even with liquid shapes.
        out.bounds.min = glm::min(out.bounds.min, p);
        out.bounds.max = glm::max(out.bounds.max, p + engine::Vector3(1.0f));
        const float shade = chunk.ColorModifier(x, y, z);
        std::vector<uint32_t>& indices = Palette::IsTransparent(own) ? out.transparent : out.opaque;
        for (int f = 0; f < count; ++f) {
            const BlockMesh::FaceTemplate& t = *faces[f].shape;
            const int axis = static_cast<int>(faces[f].axis);
            const auto base = static_cast<uint32_t>(out.vertices.size());
            for (int v = 0; v < 4; ++v) {
                const Offset* o = kOccluders.at[axis][v];
                const float ao = BlockMesh::GetAmbientOcclusion(
                    Occupied(x, y, z, o[0]), Occupied(x, y, z, o[1]), Occupied(x, y, z, o[2]));
                out.vertices.push_back(t.vertices[v] + p);
                out.uv.push_back(Palette::Instance()->MapUVCoordinates(t.uv[v], own, faces[f].axis));
                // Alpha starts at 1, so after the product it holds the occlusion alone while the
                // other channels hold shade times occlusion: shade 0.8 and occlusion 0.5 give 0.4,
                // 0.4, 0.4, 0.5.
                out.colors.push_back(engine::Color(shade, shade, shade, 1.0f) * ao);
                out.normals.push_back(t.normal);
            }
            // Two triangles share the corners a and c; with base 8 the indices are 8, 9, 10, 10,
            // 11, 8.
            for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
        }
    }

    std::array<uint8_t, kEdge * kEdge * kEdge> codes_{};
    std::array<uint8_t, kEdge * kEdge * kEdge> occupiedWithSibling_{};
};

}  // namespace plain_mesher
