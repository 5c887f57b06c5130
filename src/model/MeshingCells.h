#pragma once
// The first pass of both chunk meshers (one quad per face in Meshing.cpp, merged quads in
// MergedMeshing.cpp): a padded copy of the chunk's cells and the cells one step around it, and the faces
// each cell shows. Cells are read from the copy, so the inner loops never go through the matrix's bounds
// checks and chunk lookups.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/Axis.h"
#include "model/BlockChunk.h"
#include "model/BlockMesh.h"

namespace meshing {

constexpr int P = BlockChunk::MaxSize + 2;  // padded edge
constexpr int SX = P * P, SY = P, SZ = 1;   // strides in the padded arrays

struct KindFlags {
    // `hides`: opaque and not liquid, so no face ever shows towards it. `cutOut`: opaque with see-through
    // texels (leaves).
    std::array<bool, 256> transparent{}, liquid{}, hides{}, cutOut{};
    KindFlags();
};
const KindFlags& Flags();

// The chunk's cells and their neighbours one step around, in chunk-local coordinates offset by one.
// `codes` is what face culling sees (never the sibling matrix); `occupied` (0 or 1) is what occlusion sees,
// where the row across the seam to the sibling matrix is filled in, with room to read a whole word at the
// last cell.
struct PaddedCells {
    std::array<uint8_t, P * P * P> codes;
    std::array<uint8_t, P * P * P + 4> occupied;
    static int Index(int x, int y, int z) { return (x + 1) * SX + (y + 1) * SY + (z + 1); }
};

// The three cells z - 1, z, z + 1 of one column of `occupied` (bytes 0 or 1, starting at `at`) as bits 0..2:
// one load, and a multiply that gathers the three low bits next to each other.
inline uint32_t ColumnBits(const uint8_t* at) {
    static_assert(std::endian::native == std::endian::little);
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return (((word & 0x010101u) * 0x4081u) >> 14) & 7u;
}

// Bit BlockMesh::NeighborBit(dx, dy, dz) of the result is set where that neighbour is not empty.
inline uint32_t NeighborMask(const PaddedCells& c, int i) {
    const uint8_t* column = c.occupied.data() + i - SZ;
    uint32_t mask = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            mask |= ColumnBits(column + dx * SX + dy * SY) << BlockMesh::NeighborBit(dx, dy, -1);
    return mask;
}

// Face slots in emission order; bit `slot` of a cell's face set marks a face drawn in that slot.
constexpr SignedAxis kSlotAxis[6] = {SignedAxis::PosX, SignedAxis::NegX, SignedAxis::PosY,
                                     SignedAxis::NegY, SignedAxis::PosZ, SignedAxis::NegZ};
constexpr uint8_t kLoweredSurface = 1 << 6;  // the cell is a liquid surface: lowered templates

// The face template of each slot, full height [0] and for a liquid surface [1].
const BlockMesh::FaceTemplate& Shape(bool lowered, int slot);

// Faces in a set of slot bits (std::popcount is a library call without a target that has the instruction).
constexpr std::array<uint8_t, 64> kFaceCount = [] {
    std::array<uint8_t, 64> count{};
    for (int set = 0; set < 64; ++set)
        count[set] = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(set)));
    return count;
}();

// A cell that shows faces: its local position packed as x << 8 | y << 4 | z, and its face set.
struct CellFaces {
    uint16_t cell;
    uint8_t faces;
    int x() const { return cell >> 8; }
    int y() const { return cell >> 4 & 15; }
    int z() const { return cell & 15; }
};

// The cells of a chunk that show faces, and how many faces each sub-mesh gets.
struct ShownCells {
    std::vector<CellFaces> cellFaces;
    size_t opaqueFaces = 0, transparentFaces = 0;
};

// Fills `cells` from the chunk's matrix and `shown` with the faces; empty for a chunk without cells.
void FindShownCells(const BlockChunk& chunk, PaddedCells& cells, ShownCells& shown);

// The corners of the cells that show faces, as mesh bounds.
engine::Bounds CellBounds(const BlockChunk& chunk, const ShownCells& shown);

// Four float lanes: GCC and Clang vector extensions, so that a face's attributes are written as whole
// words: single adds and stores.
using Float4 = float __attribute__((vector_size(16)));
static_assert(sizeof(engine::Vector3) == 12 && sizeof(engine::Vector2) == 8 && sizeof(engine::Color) == 16);

inline Float4 Load(const float* at) {
    Float4 word;
    std::memcpy(&word, at, sizeof word);
    return word;
}
inline void Store(float* at, Float4 word) {
    std::memcpy(at, &word, sizeof word);
}

// A face template as whole words: its four corners and four normals (x, y, z each, 48 bytes apiece).
struct FaceWords {
    Float4 corners[3], normals[3];
};

// The face templates as words by [lowered][slot], made once (after the templates, which every chunk makes
// when it wakes).
const std::array<std::array<FaceWords, 6>, 2>& ShapeWords();

// The scratch of the meshers, one per thread.
PaddedCells& ScratchCells();
ShownCells& ScratchShownCells();

}  // namespace meshing
