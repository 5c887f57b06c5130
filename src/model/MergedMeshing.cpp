// The displayed mesh of a chunk: the faces MeshingCells finds, merged per direction and plane into
// rectangles of one kind whose corners keep the occlusion each face had. A rectangle of faces with the same
// occlusion at all four corners merges both ways; one whose occlusion changes only across a direction
// merges along it, which keeps the same linear shading; any other face stays alone. Transparent faces stay
// alone too: they blend in the order they are drawn, and where two of them overlap on screen a merged one
// would blend in another order than the per-face mesh draws them. The renderer repeats the
// atlas tile once per cell and takes each cell's shade from the chunk's CellGrid (engine/CellGrid.h), so
// the vertex colours carry the occlusion only and the texture coordinate is the corner of the face's tile.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "model/BlockChunk.h"
#include "model/BlockMesh.h"
#include "model/MeshingCells.h"
#include "model/Palette.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace meshing;

namespace {

constexpr int M = BlockChunk::MaxSize;

// The axes of a face slot: its normal, and the two in its plane, with columns along `a` and rows along `b`.
struct SlotAxes {
    int normal, a, b;
};
constexpr SlotAxes kAxes[6] = {{0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}, {2, 0, 1}};

// A face's key: equal keys merge. The kind, whether it is a lowered liquid face, the occlusion level of
// each corner (two bits each, corners a..d) and the directions it may merge in.
constexpr uint32_t kLoweredBit = 1u << 8;
constexpr int kLevelsShift = 9;
constexpr uint32_t kMergesAlongA = 1u << 17, kMergesAlongB = 1u << 18;
inline uint8_t KindOf(uint32_t key) {
    return static_cast<uint8_t>(key);
}

// The occlusion values (1, 5/6, 2/3, 1/2) as levels 0..3, and which corners of each slot's face lie on the
// high side of its columns and rows: made once, after the face templates.
struct Tables {
    std::array<uint8_t, 8> levelOfKey{};  // by the (sideA, sideB, corner) key of the occlusion table
    std::array<float, 4> level{};
    bool highA[6][4] = {}, highB[6][4] = {};
    // By slot, lowered and the levels of the four corners: kMergesAlongA | kMergesAlongB where allowed.
    uint32_t merges[6][2][256] = {};

    Tables() {
        int count = 0;
        for (int key = 0; key < 8; ++key) {
            const float value = block_mesh_detail::kOcclusion.value[key];
            int found = 0;
            while (found < count && level[found] != value) ++found;
            if (found == count) level[count++] = value;
            levelOfKey[key] = static_cast<uint8_t>(found);
        }
        for (int slot = 0; slot < 6; ++slot)
            for (int v = 0; v < 4; ++v) {
                const Vector3& corner = Shape(false, slot).vertices[v];
                highA[slot][v] = corner[kAxes[slot].a] > 0.5f;
                highB[slot][v] = corner[kAxes[slot].b] > 0.5f;
            }
        for (int slot = 0; slot < 6; ++slot)
            for (int lowered = 0; lowered < 2; ++lowered)
                for (int levels = 0; levels < 256; ++levels)
                    merges[slot][lowered][levels] = Merges(slot, lowered, levels);
    }

    // Along a direction the shading stays the same when each pair of corners across it has one level; a
    // lowered side never stacks (its top is below the cell's).
    uint32_t Merges(int slot, bool lowered, int levels) const {
        auto levelAt = [&](int v) { return levels >> (2 * v) & 3; };
        auto flatAcross = [&](const bool(&high)[6][4], const bool(&other)[6][4]) {
            for (int v = 0; v < 4; ++v)
                for (int w = 0; w < 4; ++w)
                    if (high[slot][v] != high[slot][w] && other[slot][v] == other[slot][w] &&
                        levelAt(v) != levelAt(w))
                        return false;
            return true;
        };
        uint32_t out = 0;
        if (flatAcross(highA, highB) && !(lowered && kAxes[slot].a == 1)) out |= kMergesAlongA;
        if (flatAcross(highB, highA) && !(lowered && kAxes[slot].b == 1)) out |= kMergesAlongB;
        return out;
    }
};

const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

// The faces of a chunk by slot, plane (the cell coordinate along the normal), row and column. Only the
// bits say where a face is; the merge consumes every bit, so they are all clear between rebuilds.
struct FaceGrid {
    uint32_t key[6][M][M][M];
    uint16_t rowBits[6][M][M];
    uint16_t planeBits[6];
};

// A merged rectangle: `width` columns by `height` rows from (column, row) in its slot's plane.
struct Quad {
    uint32_t key;
    uint8_t slot, plane, column, row, width, height;
};

struct Scratch {
    FaceGrid grid{};
    std::vector<Quad> quads;
};

Scratch& TheScratch() {
    static thread_local Scratch scratch;
    return scratch;
}

// Puts the faces of one cell into the grid. One function per slot, so that its axes and occluder bits are
// constants.
struct FaceSorter {
    FaceGrid& grid;
    const Tables& tables;

    // `merges` masks the directions a face may merge in.
    template <int Slot>
    void Face(uint32_t cellKey, bool lowered, uint32_t merges, uint32_t neighbors, const int (&at)[3]) {
        constexpr SignedAxis axis = kSlotAxis[Slot];
        constexpr SlotAxes axes = kAxes[Slot];
        uint32_t levels = 0;
#pragma GCC unroll 4
        for (int v = 0; v < 4; ++v)
            levels |= uint32_t{tables.levelOfKey[block_mesh_detail::OcclusionKey(neighbors, axis, v)]}
                      << (2 * v);
        const int plane = at[axes.normal], row = at[axes.b], column = at[axes.a];
        grid.key[Slot][plane][row][column] =
            cellKey | levels << kLevelsShift | (tables.merges[Slot][lowered][levels] & merges);
        grid.rowBits[Slot][plane][row] |= static_cast<uint16_t>(1u << column);
        grid.planeBits[Slot] |= static_cast<uint16_t>(1u << plane);
    }

    void Faces(uint32_t cellKey, bool lowered, uint32_t merges, uint32_t neighbors, const int (&at)[3],
               unsigned slots) {
        if (slots & 1) Face<0>(cellKey, lowered, merges, neighbors, at);
        if (slots & 2) Face<1>(cellKey, lowered, merges, neighbors, at);
        if (slots & 4) Face<2>(cellKey, lowered, merges, neighbors, at);
        if (slots & 8) Face<3>(cellKey, lowered, merges, neighbors, at);
        if (slots & 16) Face<4>(cellKey, lowered, merges, neighbors, at);
        if (slots & 32) Face<5>(cellKey, lowered, merges, neighbors, at);
    }
};

// Grows each face into the widest run of equal keys along its row, then into as many rows below as repeat
// that run, consuming the bits it covers.
void MergeFaces(FaceGrid& grid, std::vector<Quad>& quads) {
    for (int slot = 0; slot < 6; ++slot) {
        for (unsigned planes = grid.planeBits[slot]; planes; planes &= planes - 1) {
            const int plane = std::countr_zero(planes);
            uint16_t* rows = grid.rowBits[slot][plane];
            const uint32_t(*keys)[M] = grid.key[slot][plane];
            for (int row = 0; row < M; ++row)
                while (rows[row]) {
                    const int column = std::countr_zero(static_cast<unsigned>(rows[row]));
                    const uint32_t key = keys[row][column];
                    int width = 1;
                    if (key & kMergesAlongA)
                        while (column + width < M && (rows[row] >> (column + width) & 1) &&
                               keys[row][column + width] == key)
                            ++width;
                    const auto span = static_cast<uint16_t>(((1u << width) - 1) << column);
                    rows[row] &= static_cast<uint16_t>(~span);
                    int height = 1;
                    if (key & kMergesAlongB)
                        for (int next = row + 1; next < M && (rows[next] & span) == span; ++next) {
                            bool same = true;
                            for (int c = column; c < column + width && same; ++c) same = keys[next][c] == key;
                            if (!same) break;
                            rows[next] &= static_cast<uint16_t>(~span);
                            ++height;
                        }
                    quads.push_back({key, static_cast<uint8_t>(slot), static_cast<uint8_t>(plane),
                                     static_cast<uint8_t>(column), static_cast<uint8_t>(row),
                                     static_cast<uint8_t>(width), static_cast<uint8_t>(height)});
                }
        }
        grid.planeBits[slot] = 0;
    }
}

// Where the per-face mesh has the face of the quad's first cell: its cells x, then y, then z, and in each
// the slots.
int FirstCellOrder(const Quad& q) {
    int cell[3];
    cell[kAxes[q.slot].normal] = q.plane, cell[kAxes[q.slot].a] = q.column, cell[kAxes[q.slot].b] = q.row;
    return ((cell[0] * M + cell[1]) * M + cell[2]) * 6 + q.slot;
}

// Sized to `count`, letting go of room a much larger earlier mesh left.
template <class T>
void Fit(std::vector<T>& list, size_t count) {
    if (list.capacity() > 2 * count + 256) std::vector<T>().swap(list);
    list.resize(count);
}

}  // namespace

BlockChunk::SubMeshKinds BlockChunk::WriteMergedMesh(engine::Mesh& mesh) const {
    PaddedCells& cells = ScratchCells();
    ShownCells& shown = ScratchShownCells();
    FindShownCells(*this, cells, shown);
    const KindFlags& k = Flags();
    const Tables& tables = TheTables();
    Scratch& scratch = TheScratch();

    FaceSorter sorter{scratch.grid, tables};
    for (const CellFaces& cf : shown.cellFaces) {
        const int at[3] = {cf.x(), cf.y(), cf.z()};
        const int i = PaddedCells::Index(at[0], at[1], at[2]);
        const bool lowered = (cf.faces & kLoweredSurface) != 0;
        const uint8_t kind = cells.codes[i];
        const uint32_t merges = k.transparent[kind] ? 0u : kMergesAlongA | kMergesAlongB;
        sorter.Faces(kind | (lowered ? kLoweredBit : 0u), lowered, merges, NeighborMask(cells, i), at,
                     cf.faces & 63u);
    }
    scratch.quads.clear();
    MergeFaces(scratch.grid, scratch.quads);
    // Transparent faces keep the order of the per-face mesh: cells x, y, z outermost first, then slots.
    const auto transparentBegin =
        std::stable_partition(scratch.quads.begin(), scratch.quads.end(),
                              [&](const Quad& q) { return !k.transparent[KindOf(q.key)]; });
    std::sort(transparentBegin, scratch.quads.end(),
              [](const Quad& p, const Quad& q) { return FirstCellOrder(p) < FirstCellOrder(q); });
    const auto opaqueQuads = static_cast<size_t>(transparentBegin - scratch.quads.begin());
    const size_t transparentQuads = scratch.quads.size() - opaqueQuads;

    engine::Mesh::Data data = mesh.BeginEdit();
    std::vector<uint32_t> opaque, transparent;
    if (data.subMeshes.size() > 0) opaque.swap(data.subMeshes[0]);  // reuse their room
    if (data.subMeshes.size() > 1) transparent.swap(data.subMeshes[1]);
    data.subMeshes.clear();
    const size_t vertexCount = scratch.quads.size() * 4;
    Fit(data.vertices, vertexCount);
    Fit(data.normals, vertexCount);
    Fit(data.uv, vertexCount);
    Fit(data.colors, vertexCount);
    Fit(opaque, opaqueQuads * 6);
    Fit(transparent, transparentQuads * 6);

    const Palette& palette = *Palette::Instance();
    const int origin[3] = {Origin.x, Origin.y, Origin.z};
    uint32_t* index[2] = {opaque.data(), transparent.data()};
    uint32_t base = 0;
    for (const Quad& q : scratch.quads) {
        const uint8_t kind = KindOf(q.key);
        const bool lowered = (q.key & kLoweredBit) != 0;
        const BlockMesh::FaceTemplate& shape = Shape(lowered, q.slot);
        const SlotAxes& axes = kAxes[q.slot];
        const Vector2 tile =
            palette.MapUVCoordinates({0, 0}, static_cast<ColorCode>(kind), kSlotAxis[q.slot]);
        for (int v = 0; v < 4; ++v) {
            // Each corner is the template's corner of the rectangle's cell at that corner.
            Vector3 corner = shape.vertices[v];
            corner[axes.normal] += static_cast<float>(origin[axes.normal] + q.plane);
            corner[axes.a] +=
                static_cast<float>(origin[axes.a] + q.column + (tables.highA[q.slot][v] ? q.width - 1 : 0));
            corner[axes.b] +=
                static_cast<float>(origin[axes.b] + q.row + (tables.highB[q.slot][v] ? q.height - 1 : 0));
            const float occlusion = tables.level[q.key >> (kLevelsShift + 2 * v) & 3];
            data.vertices[base + v] = corner;
            data.normals[base + v] = shape.normal;
            data.uv[base + v] = tile;
            data.colors[base + v] = Color(occlusion);
        }
        uint32_t*& out = index[k.transparent[kind]];
        out[0] = base, out[1] = base + 1, out[2] = base + 2;
        out[3] = base + 2, out[4] = base + 3, out[5] = base;
        out += 6;
        base += 4;
    }

    const SubMeshKinds kinds{!opaque.empty(), !transparent.empty()};
    if (kinds.opaque) data.subMeshes.push_back(std::move(opaque));
    if (kinds.transparent) data.subMeshes.push_back(std::move(transparent));
    const engine::Bounds bounds = CellBounds(*this, shown);
    mesh.EndEdit(&bounds);
    return kinds;
}
