/*
 * Decides which faces of a chunk's cells are visible and supplies the lookup tables and scratch
 * storage needed to draw them. FindShownCells first has Gather copy the chunk and a one-cell
 * border out of the matrix, then passes each non-empty cell that is not buried to ChooseFaces, and
 * records the resulting face bits and per-pass totals. Culling works on the kind codes, while the
 * separate occupancy bytes serve occlusion. The tables are built on first use and shared by all
 * threads, whereas the scratch belongs to one thread and is overwritten by the next pass on it.
 */
#include "model/MeshingCells.h"

#include "model/BlockMatrix.h"
#include "model/Palette.h"

namespace meshing {

// The tables span all 256 byte values, so a cell code can index them without a range check. A
// value that no Palette test recognises counts as opaque and hides its neighbours' faces.
KindFlags::KindFlags() {
    for (int c = 0; c < 256; ++c) {
        transparent[c] = Palette::IsTransparent(static_cast<ColorCode>(c));
        liquid[c] = Palette::IsLiquid(static_cast<ColorCode>(c));
        // Lava is opaque but does not hide, because its surface can be lowered and leave a gap.
        hides[c] = !transparent[c] && !liquid[c];
        cutOut[c] = Palette::IsLeaves(static_cast<ColorCode>(c));  // the opaque kinds with see-through texels
    }
}

const KindFlags& Flags() {
    static const KindFlags flags;
    return flags;
}

// Slots follow kSlotAxis. The lowered row reuses the ordinary NegativeY, since the bottom of a
// liquid stays at full depth.
const BlockMesh::FaceTemplate& Shape(bool lowered, int slot) {
    static const BlockMesh::FaceTemplate* const shapes[2][6] = {
        {&BlockMesh::PositiveX, &BlockMesh::NegativeX, &BlockMesh::PositiveY, &BlockMesh::NegativeY,
         &BlockMesh::PositiveZ, &BlockMesh::NegativeZ},
        {&BlockMesh::LiquidPositiveX, &BlockMesh::LiquidNegativeX, &BlockMesh::LiquidPositiveY,
         &BlockMesh::NegativeY, &BlockMesh::LiquidPositiveZ, &BlockMesh::LiquidNegativeZ},
    };
    return *shapes[lowered][slot];
}

const std::array<std::array<FaceWords, 6>, 2>& ShapeWords() {
    static const auto words = [] {
        std::array<std::array<FaceWords, 6>, 2> out;
        for (int lowered = 0; lowered < 2; ++lowered)
            for (int slot = 0; slot < 6; ++slot) {
                const BlockMesh::FaceTemplate& t = Shape(lowered, slot);
                const std::array<engine::Vector3, 4> normals{t.normal, t.normal, t.normal, t.normal};
                for (int w = 0; w < 3; ++w) {
                    // Word w covers floats 4w to 4w + 3 of the twelve, so word 1 holds y and z of
                    // corner 1 and x and y of corner 2. This relies on Vector3 being three tightly
                    // packed floats.
                    out[lowered][slot].corners[w] = Load(&t.vertices[0].x + 4 * w);
                    out[lowered][slot].normals[w] = Load(&normals[0].x + 4 * w);
                }
            }
        return out;
    }();
    return words;
}

namespace {

// Whole rows along z through the matrix; occlusion sees the sibling matrix only on the rows above and below
// the chunk, and only those outside the matrix differ.
void Gather(const BlockChunk& chunk, const BlockMatrix& matrix, PaddedCells& cells) {
    const Vector3i s = chunk.Size, o = chunk.Origin;
    for (int x = -1; x <= s.x; ++x)
        for (int y = -1; y <= s.y; ++y)
            matrix.ReadRow(o.x + x, o.y + y, o.z - 1, s.z + 2, &cells.codes[PaddedCells::Index(x, y, -1)]);
    // Stops at codes.size(), leaving the spare bytes of `occupied` alone; ColumnBits masks off the
    // fourth byte it loads.
    for (size_t i = 0; i < cells.codes.size(); ++i) cells.occupied[i] = cells.codes[i] != 0;
    for (const int y : {-1, s.y}) {
        if (o.y + y >= 0 && o.y + y < matrix.Size()) continue;
        for (int x = -1; x <= s.x; ++x) {
            uint8_t* row = &cells.occupied[PaddedCells::Index(x, y, -1)];
            matrix.ReadRow(o.x + x, o.y + y, o.z - 1, s.z + 2, row, true);
            // ColumnBits looks only at the lowest bit of each byte, so a raw code of 4 would read
            // as empty; reducing to 0 or 1 prevents that.
            for (int z = 0; z < s.z + 2; ++z) row[z] = row[z] != 0;
        }
    }
}

// The faces a cell shows, as slot bits, with kLoweredSurface for a liquid surface.
inline uint8_t ChooseFaces(const KindFlags& k, const uint8_t* c) {
    const uint8_t own = c[0];
    const uint8_t e = c[SX], w = c[-SX], u = c[SY], d = c[-SY], n = c[SZ], s = c[-SZ];
    // A liquid below counts even when opaque: with another kind above it, its top is lowered and
    // exposes this bottom.
    const bool bottom = d != own && (k.transparent[d] || k.liquid[d]);
    if (k.liquid[own] && u != own) {
        // A liquid surface: lowered top and sides.
        auto side = [&](uint8_t nb) { return nb != own && k.transparent[nb]; };
        // The top bit is unconditional, because a lowered top leaves a gap even under an opaque
        // block. Water on stone with Clear above and around gives 64 + 4 + 51 = 119: lowered, top
        // and four sides, no bottom.
        return static_cast<uint8_t>(kLoweredSurface | side(e) | side(w) << 1 | 1 << 2 | bottom << 3 |
                                    side(n) << 4 | side(s) << 5);
    }
    // A side also shows where the neighbour is a lowered liquid surface (a liquid without its own kind
    // above it).
    auto side = [&](uint8_t nb, uint8_t nbAbove) {
        // The second test ignores `own`, so water with water above it still shows a side towards
        // neighbouring water whose surface is lowered.
        return (nb != own && k.transparent[nb]) || (k.liquid[nb] && nb != nbAbove);
    };
    // No liquid test is needed here: a liquid's bottom is not lowered, so lava above covers this
    // face completely.
    const bool top = u != own && k.transparent[u];
    return static_cast<uint8_t>(side(e, c[SX + SY]) | side(w, c[-SX + SY]) << 1 | top << 2 | bottom << 3 |
                                side(n, c[SZ + SY]) << 4 | side(s, c[-SZ + SY]) << 5);
}

}  // namespace

void FindShownCells(const BlockChunk& chunk, PaddedCells& cells, ShownCells& shown) {
    shown.cellFaces.clear();
    shown.opaqueFaces = shown.transparentFaces = 0;
    // Returns before Gather, so `cells` still holds whatever an earlier pass left; only `shown` is
    // valid then.
    if (!chunk.HasBlocks() || !chunk.ParentBlockMatrix) return;
    const KindFlags& k = Flags();
    Gather(chunk, *chunk.ParentBlockMatrix, cells);
    const Vector3i s = chunk.Size;
    for (int x = 0; x < s.x; ++x)
        for (int y = 0; y < s.y; ++y)
            for (int z = 0; z < s.z; ++z) {
                const uint8_t* c = cells.codes.data() + PaddedCells::Index(x, y, z);
                if (c[0] == 0) continue;
                // Inside a solid mass: the common case, decided without the rules.
                if (!k.liquid[c[0]] && k.hides[c[SX]] && k.hides[c[-SX]] && k.hides[c[SY]] &&
                    k.hides[c[-SY]] && k.hides[c[SZ]] && k.hides[c[-SZ]])
                    continue;
                const uint8_t faces = ChooseFaces(k, c);
                const int count = kFaceCount[faces & 63];
                // Reached by cells such as water enclosed in water, which the quick test above
                // does not catch.
                if (count == 0) continue;
                (k.transparent[c[0]] ? shown.transparentFaces : shown.opaqueFaces) += count;
                // Cell (3, 2, 5) packs to 768 + 32 + 5 = 805. Four bits each for y and z require
                // both to stay below 16.
                shown.cellFaces.push_back({static_cast<uint16_t>(x << 8 | y << 4 | z), faces});
            }
}

engine::Bounds CellBounds(const BlockChunk& chunk, const ShownCells& shown) {
    engine::Bounds bounds;
    for (const CellFaces& cf : shown.cellFaces) {
        const engine::Vector3 p(static_cast<float>(chunk.Origin.x + cf.x()),
                                static_cast<float>(chunk.Origin.y + cf.y()),
                                static_cast<float>(chunk.Origin.z + cf.z()));
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p + engine::Vector3(1.0f));
    }
    return bounds;
}

// Repeated calls on a thread return the same object, so a reference kept across another
// FindShownCells sees the newer chunk's cells.
PaddedCells& ScratchCells() {
    static thread_local PaddedCells cells;
    return cells;
}

ShownCells& ScratchShownCells() {
    static thread_local ShownCells shown;
    return shown;
}

}  // namespace meshing
