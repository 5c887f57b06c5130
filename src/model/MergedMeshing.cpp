// The displayed mesh of a chunk: the faces MeshingCells finds, merged per direction and plane into
// rectangles of one kind whose corners keep the occlusion each face had. A rectangle of faces with the same
// occlusion at all four corners merges both ways; one whose occlusion changes only across a direction
// merges along it, which keeps the same linear shading; any other face stays alone. The renderer repeats the
// atlas tile once per cell over a rectangle and takes each cell's shade from the chunk's CellGrid
// (engine/CellGrid.h), so a rectangle's vertex colours carry the occlusion only and its texture coordinate
// is the corner of its tile.
//
// Faces stay alone, one quad each exactly as the per-face mesh has them (drawn without the cell grid), when
// no neighbour of their kind in their plane could merge with them, and when they are transparent: those
// blend in the order they are drawn, and where two of them overlap on screen a merged one would blend in
// another order. A chunk with nothing to merge so costs little more than the per-face mesh, to build and to
// draw.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "model/BlockChunk.h"
#include "model/BlockMesh.h"
#include "model/FaceWriter.h"
#include "model/MeshingCells.h"
#include "model/Palette.h"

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
    // As the position words of a face: 1 where a corner's coordinate along the slot's a (b) axis moves
    // with the rectangle's width (height).
    Float4 acrossA[6][3], acrossB[6][3];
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
        for (int slot = 0; slot < 6; ++slot) {
            for (int v = 0; v < 4; ++v) {
                const Vector3& corner = Shape(false, slot).vertices[v];
                highA[slot][v] = corner[kAxes[slot].a] > 0.5f;
                highB[slot][v] = corner[kAxes[slot].b] > 0.5f;
            }
            std::array<Vector3, 4> a{}, b{};
            for (int v = 0; v < 4; ++v) {
                if (highA[slot][v]) a[v][kAxes[slot].a] = 1.0f;
                if (highB[slot][v]) b[v][kAxes[slot].b] = 1.0f;
            }
            for (int w = 0; w < 3; ++w) {
                acrossA[slot][w] = Load(&a[0].x + 4 * w);
                acrossB[slot][w] = Load(&b[0].x + 4 * w);
            }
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

// A merged rectangle: `width` columns by `height` rows in its slot's plane from the cell `first` (chunk
// coordinates).
struct Quad {
    uint32_t key;
    uint8_t slot, width, height;
    uint8_t first[3];
};

struct Scratch {
    FaceGrid grid{};
    std::vector<Quad> merged;         // the opaque rectangles the grid made
    std::vector<uint8_t> aloneSlots;  // per shown cell, its faces that stay alone
};

Scratch& TheScratch() {
    static thread_local Scratch scratch;
    return scratch;
}

// Of the six face neighbours (bits x + 1, x - 1, y + 1, y - 1, z + 1, z - 1), those in each slot's plane.
constexpr unsigned kInPlane[6] = {0b111100, 0b111100, 0b110011, 0b110011, 0b001111, 0b001111};

// Puts faces of one cell into the grid. One function per slot, so that its axes and occluder bits are
// constants.
struct FaceSorter {
    FaceGrid& grid;
    const Tables& tables;

    template <int Slot>
    void Face(uint32_t cellKey, bool lowered, uint32_t neighbors, const int (&at)[3]) {
        constexpr SignedAxis axis = kSlotAxis[Slot];
        constexpr SlotAxes axes = kAxes[Slot];
        uint32_t levels = 0;
#pragma GCC unroll 4
        for (int v = 0; v < 4; ++v)
            levels |= uint32_t{tables.levelOfKey[block_mesh_detail::OcclusionKey(neighbors, axis, v)]}
                      << (2 * v);
        const int plane = at[axes.normal], row = at[axes.b], column = at[axes.a];
        grid.key[Slot][plane][row][column] =
            cellKey | levels << kLevelsShift | tables.merges[Slot][lowered][levels];
        grid.rowBits[Slot][plane][row] |= static_cast<uint16_t>(1u << column);
        grid.planeBits[Slot] |= static_cast<uint16_t>(1u << plane);
    }

    void Faces(uint32_t cellKey, bool lowered, uint32_t neighbors, const int (&at)[3], unsigned slots) {
        if (slots & 1) Face<0>(cellKey, lowered, neighbors, at);
        if (slots & 2) Face<1>(cellKey, lowered, neighbors, at);
        if (slots & 4) Face<2>(cellKey, lowered, neighbors, at);
        if (slots & 8) Face<3>(cellKey, lowered, neighbors, at);
        if (slots & 16) Face<4>(cellKey, lowered, neighbors, at);
        if (slots & 32) Face<5>(cellKey, lowered, neighbors, at);
    }
};

// The faces of a cell that stay alone: all of a transparent one's (they blend in the order they are
// drawn), and those that no neighbour in their plane could merge with (none of the cell's kind).
inline unsigned AloneSlots(const KindFlags& k, const uint8_t* c) {
    const uint8_t kind = c[0];
    if (k.transparent[kind]) return 63u;
    const unsigned same = (c[SX] == kind) | (c[-SX] == kind) << 1 | (c[SY] == kind) << 2 |
                          (c[-SY] == kind) << 3 | (c[SZ] == kind) << 4 | (c[-SZ] == kind) << 5;
    unsigned alone = 0;
    for (int slot = 0; slot < 6; ++slot) alone |= unsigned{(same & kInPlane[slot]) == 0} << slot;
    return alone;
}

// The list a face alone goes to: 0 opaque, 1 cut out (leaves), 2 transparent.
inline int AloneList(const KindFlags& k, uint8_t kind) {
    return k.transparent[kind] ? 2 : k.cutOut[kind] ? 1 : 0;
}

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
                    Quad quad{key,
                              static_cast<uint8_t>(slot),
                              static_cast<uint8_t>(width),
                              static_cast<uint8_t>(height),
                              {}};
                    quad.first[kAxes[slot].normal] = static_cast<uint8_t>(plane);
                    quad.first[kAxes[slot].a] = static_cast<uint8_t>(column);
                    quad.first[kAxes[slot].b] = static_cast<uint8_t>(row);
                    quads.push_back(quad);
                }
        }
        grid.planeBits[slot] = 0;
    }
}

// Writes the rectangles through the writer's pointers, as words. The pointers are local while it runs, so
// that the stores through them need not reload them.
void WriteQuads(std::span<const Quad> quads, const Float4 (&origin)[3], const Tables& tables,
                FaceWriter& writer, uint32_t*& index) {
    // As floats (the lists may be empty, their data null).
    auto* vertex = reinterpret_cast<float*>(writer.vertex);
    auto* normal = reinterpret_cast<float*>(writer.normal);
    auto* uv = reinterpret_cast<float*>(writer.uv);
    auto* color = reinterpret_cast<float*>(writer.color);
    uint32_t base = writer.base;
    uint32_t* out = index;
    for (const Quad& q : quads) {
        const FaceWords& shape = writer.shapeWords[(q.key & kLoweredBit) != 0][q.slot];
        // Each corner is the template's corner of the rectangle's cell at that corner.
        const auto x = static_cast<float>(q.first[0]), y = static_cast<float>(q.first[1]),
                   z = static_cast<float>(q.first[2]);
        const Float4 first[3] = {{x, y, z, x}, {y, z, x, y}, {z, x, y, z}};
        const auto width = static_cast<float>(q.width - 1), height = static_cast<float>(q.height - 1);
        for (int w = 0; w < 3; ++w) {
            Store(vertex + 4 * w, shape.corners[w] + origin[w] + first[w] +
                                      tables.acrossA[q.slot][w] * width + tables.acrossB[q.slot][w] * height);
            Store(normal + 4 * w, shape.normals[w]);
        }
        const engine::Vector2 tile =
            writer.palette.MapUVCoordinates({0, 0}, static_cast<ColorCode>(KindOf(q.key)), kSlotAxis[q.slot]);
        const Float4 tiles = {tile.x, tile.y, tile.x, tile.y};
        Store(uv, tiles), Store(uv + 4, tiles);
        for (int v = 0; v < 4; ++v) {
            const float occlusion = tables.level[q.key >> (kLevelsShift + 2 * v) & 3];
            Store(color + 4 * v, Float4{occlusion, occlusion, occlusion, occlusion});
        }
        vertex += 12, normal += 12, uv += 8, color += 16;
        out[0] = base, out[1] = base + 1, out[2] = base + 2;
        out[3] = base + 2, out[4] = base + 3, out[5] = base;
        out += 6;
        base += 4;
    }
    writer.vertex += 4 * quads.size(), writer.normal += 4 * quads.size();
    writer.uv += 4 * quads.size(), writer.color += 4 * quads.size();
    writer.base = base;
    index = out;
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

    scratch.merged.clear();
    scratch.aloneSlots.resize(shown.cellFaces.size());
    // Faces alone by list: opaque, cut out (leaves), transparent.
    size_t alone[3] = {};
    FaceSorter sorter{scratch.grid, tables};
    for (size_t n = 0; n < shown.cellFaces.size(); ++n) {
        const CellFaces& cf = shown.cellFaces[n];
        const int at[3] = {cf.x(), cf.y(), cf.z()};
        const int i = PaddedCells::Index(at[0], at[1], at[2]);
        const uint8_t kind = cells.codes[i];
        const unsigned slots = cf.faces & 63u, aloneSlots = slots & AloneSlots(k, &cells.codes[i]);
        scratch.aloneSlots[n] = static_cast<uint8_t>(aloneSlots);
        alone[AloneList(k, kind)] += kFaceCount[aloneSlots];
        if (slots == aloneSlots) continue;
        const bool lowered = (cf.faces & kLoweredSurface) != 0;
        sorter.Faces(kind | (lowered ? kLoweredBit : 0u), lowered, NeighborMask(cells, i), at,
                     slots & ~aloneSlots);
    }
    MergeFaces(scratch.grid, scratch.merged);
    // Leaves after the rest, so that only their own lists are drawn with the alpha test.
    const auto firstCutOut = std::stable_partition(scratch.merged.begin(), scratch.merged.end(),
                                                   [&](const Quad& q) { return !k.cutOut[KindOf(q.key)]; });
    const size_t mergedSolid = static_cast<size_t>(firstCutOut - scratch.merged.begin());

    // Five index lists, their room reused: the merged quads without and with cut-out texels, the faces
    // alone likewise, and the transparent faces alone.
    engine::Mesh::Data data = mesh.BeginEdit();
    std::vector<uint32_t> lists[5];
    for (size_t s = 0; s < data.subMeshes.size() && s < 5; ++s) lists[s].swap(data.subMeshes[s]);
    data.subMeshes.clear();
    const size_t counts[5] = {mergedSolid, scratch.merged.size() - mergedSolid, alone[0], alone[1], alone[2]};
    const size_t vertexCount = (counts[0] + counts[1] + counts[2] + counts[3] + counts[4]) * 4;
    Fit(data.vertices, vertexCount);
    Fit(data.normals, vertexCount);
    Fit(data.uv, vertexCount);
    Fit(data.colors, vertexCount);
    for (int s = 0; s < 5; ++s) Fit(lists[s], counts[s] * 6);

    FaceWriter writer{data.vertices.data(), data.normals.data(), data.uv.data(), data.colors.data(), 0,
                      *Palette::Instance(), ShapeWords()};
    uint32_t* index[5] = {lists[0].data(), lists[1].data(), lists[2].data(), lists[3].data(),
                          lists[4].data()};
    const auto ox = static_cast<float>(Origin.x), oy = static_cast<float>(Origin.y),
               oz = static_cast<float>(Origin.z);
    const Float4 origin[3] = {{ox, oy, oz, ox}, {oy, oz, ox, oy}, {oz, ox, oy, oz}};
    const std::span<const Quad> quads = scratch.merged;
    WriteQuads(quads.first(counts[0]), origin, tables, writer, index[0]);
    WriteQuads(quads.subspan(counts[0]), origin, tables, writer, index[1]);
    // The faces that stay alone, exactly as the per-face mesh has them and in its order (the transparent
    // ones blend in it).
    for (size_t n = 0; n < shown.cellFaces.size(); ++n) {
        if (!scratch.aloneSlots[n]) continue;
        const CellFaces& cf = shown.cellFaces[n];
        const int i = PaddedCells::Index(cf.x(), cf.y(), cf.z());
        const uint8_t kind = cells.codes[i];
        const float px = ox + static_cast<float>(cf.x()), py = oy + static_cast<float>(cf.y()),
                    pz = oz + static_cast<float>(cf.z());
        const float shade = blockColorModifiers[Index(cf.x(), cf.y(), cf.z())];
        const CellContext cell{{{px, py, pz, px}, {py, pz, px, py}, {pz, px, py, pz}},
                               {shade, shade, shade, 1.0f},
                               NeighborMask(cells, i),
                               static_cast<ColorCode>(kind),
                               (cf.faces & kLoweredSurface) != 0,
                               &index[2 + AloneList(k, kind)]};
        writer.Faces(cell, scratch.aloneSlots[n]);
    }

    constexpr SubMeshRole kRoles[5] = {
        {.cells = true, .solid = true}, {.cells = true}, {.solid = true}, {}, {.transparent = true}};
    SubMeshKinds kinds;
    for (int s = 0; s < 5; ++s)
        if (counts[s] > 0) kinds.Add(kRoles[s]), data.subMeshes.push_back(std::move(lists[s]));
    const engine::Bounds bounds = CellBounds(*this, shown);
    mesh.EndEdit(&bounds);
    return kinds;
}
