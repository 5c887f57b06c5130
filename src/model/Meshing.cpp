// BlockChunk::RefreshMesh: the chunk's cells become one mesh with an opaque and a transparent sub-mesh.
// Cells are read from a padded local copy of the chunk and the cells one step around it, so the inner
// loops never go through the matrix's bounds checks and chunk lookups.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "model/BlockMesh.h"
#include "model/Palette.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int P = BlockChunk::MaxSize + 2;  // padded edge
constexpr int SX = P * P, SY = P, SZ = 1;   // strides in the padded arrays

struct KindFlags {
    // `hides`: opaque and not liquid, so no face ever shows towards it.
    std::array<bool, 256> transparent{}, liquid{}, hides{};
    KindFlags() {
        for (int c = 0; c < 256; ++c) {
            transparent[c] = Palette::IsTransparent(static_cast<ColorCode>(c));
            liquid[c] = Palette::IsLiquid(static_cast<ColorCode>(c));
            hides[c] = !transparent[c] && !liquid[c];
        }
    }
};

const KindFlags& Flags() {
    static const KindFlags flags;
    return flags;
}

// The chunk's cells and their neighbours one step around, in chunk-local coordinates offset by one.
// `codes` is what face culling sees (never the sibling matrix); `occupied` (0 or 1) is what occlusion sees,
// where the row across the seam to the sibling matrix is filled in, with room to read a whole word at the
// last cell.
struct PaddedCells {
    std::array<uint8_t, P * P * P> codes;
    std::array<uint8_t, P * P * P + 4> occupied;
    static int Index(int x, int y, int z) { return (x + 1) * SX + (y + 1) * SY + (z + 1); }
};

// Whole rows along z through the matrix; occlusion sees the sibling matrix only on the rows above and below
// the chunk, and only those outside the matrix differ.
void Gather(const BlockChunk& chunk, const BlockMatrix& matrix, PaddedCells& cells) {
    const Vector3i s = chunk.Size, o = chunk.Origin;
    for (int x = -1; x <= s.x; ++x)
        for (int y = -1; y <= s.y; ++y)
            matrix.ReadRow(o.x + x, o.y + y, o.z - 1, s.z + 2, &cells.codes[PaddedCells::Index(x, y, -1)]);
    for (size_t i = 0; i < cells.codes.size(); ++i) cells.occupied[i] = cells.codes[i] != 0;
    for (const int y : {-1, s.y}) {
        if (o.y + y >= 0 && o.y + y < matrix.Size()) continue;
        for (int x = -1; x <= s.x; ++x) {
            uint8_t* row = &cells.occupied[PaddedCells::Index(x, y, -1)];
            matrix.ReadRow(o.x + x, o.y + y, o.z - 1, s.z + 2, row, true);
            for (int z = 0; z < s.z + 2; ++z) row[z] = row[z] != 0;
        }
    }
}

// The three cells z - 1, z, z + 1 of one column of `occupied` (bytes 0 or 1, starting at `at`) as bits 0..2:
// one load, and a multiply that gathers the three low bits next to each other.
inline uint32_t ColumnBits(const uint8_t* at) {
    static_assert(std::endian::native == std::endian::little);
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return (((word & 0x010101u) * 0x4081u) >> 14) & 7u;
}

// Bit NeighborBit(dx, dy, dz) of the result is set where that neighbour is not empty.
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

const BlockMesh::FaceTemplate* const kShapes[2][6] = {
    {&BlockMesh::PositiveX, &BlockMesh::NegativeX, &BlockMesh::PositiveY, &BlockMesh::NegativeY,
     &BlockMesh::PositiveZ, &BlockMesh::NegativeZ},
    {&BlockMesh::LiquidPositiveX, &BlockMesh::LiquidNegativeX, &BlockMesh::LiquidPositiveY,
     &BlockMesh::NegativeY, &BlockMesh::LiquidPositiveZ, &BlockMesh::LiquidNegativeZ},
};

// The faces a cell shows, as slot bits, with kLoweredSurface for a liquid surface.
inline uint8_t ChooseFaces(const KindFlags& k, const uint8_t* c) {
    const uint8_t own = c[0];
    const uint8_t e = c[SX], w = c[-SX], u = c[SY], d = c[-SY], n = c[SZ], s = c[-SZ];
    const bool bottom = d != own && (k.transparent[d] || k.liquid[d]);
    if (k.liquid[own] && u != own) {
        // A liquid surface: lowered top and sides.
        auto side = [&](uint8_t nb) { return nb != own && k.transparent[nb]; };
        return static_cast<uint8_t>(kLoweredSurface | side(e) | side(w) << 1 | 1 << 2 | bottom << 3 |
                                    side(n) << 4 | side(s) << 5);
    }
    // A side also shows where the neighbour is a lowered liquid surface (a liquid without its own kind
    // above it).
    auto side = [&](uint8_t nb, uint8_t nbAbove) {
        return (nb != own && k.transparent[nb]) || (k.liquid[nb] && nb != nbAbove);
    };
    const bool top = u != own && k.transparent[u];
    return static_cast<uint8_t>(side(e, c[SX + SY]) | side(w, c[-SX + SY]) << 1 | top << 2 | bottom << 3 |
                                side(n, c[SZ + SY]) << 4 | side(s, c[-SZ + SY]) << 5);
}

// Four float lanes: GCC and Clang vector extensions, so the face words below are single adds and stores.
using Float4 = float __attribute__((vector_size(16)));
static_assert(sizeof(Vector3) == 12 && sizeof(Vector2) == 8 && sizeof(Color) == 16);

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

// kShapes as words, made once (after the templates, which every chunk makes when it wakes).
const std::array<std::array<FaceWords, 6>, 2>& ShapeWords() {
    static const auto words = [] {
        std::array<std::array<FaceWords, 6>, 2> out;
        for (int lowered = 0; lowered < 2; ++lowered)
            for (int slot = 0; slot < 6; ++slot) {
                const BlockMesh::FaceTemplate& t = *kShapes[lowered][slot];
                const std::array<Vector3, 4> normals{t.normal, t.normal, t.normal, t.normal};
                for (int w = 0; w < 3; ++w) {
                    out[lowered][slot].corners[w] = Load(&t.vertices[0].x + 4 * w);
                    out[lowered][slot].normals[w] = Load(&normals[0].x + 4 * w);
                }
            }
        return out;
    }();
    return words;
}

// What the faces of one cell share.
struct CellContext {
    Float4 position[3];  // the cell's corner repeated over four vertices, as three words
    Float4 shade;        // (s, s, s, 1)
    uint32_t neighbors;  // NeighborMask
    ColorCode code;
    bool lowered;      // a liquid surface
    uint32_t** index;  // where its indices go: the opaque or the transparent list
};

// The texture coordinates of one face shape for the kind that used it last: runs of one kind are common.
struct FaceUVs {
    uint8_t code = 0;  // Clear: none yet (empty cells have no faces)
    Float4 words[2];
};

// Writes faces through pointers into lists sized beforehand. One function per slot, so that the axis and
// the occluder bits are constants.
struct FaceWriter {
    Vector3* vertex;
    Vector3* normal;
    Vector2* uv;
    Color* color;
    uint32_t base = 0;
    const Palette& palette;
    const std::array<std::array<FaceWords, 6>, 2>& shapeWords;
    FaceUVs uvs[2][6] = {};

    template <int Slot>
    void Face(const CellContext& cell) {
        constexpr SignedAxis axis = kSlotAxis[Slot];
        const FaceWords& words = shapeWords[cell.lowered][Slot];
        for (int w = 0; w < 3; ++w) {
            Store(&vertex->x + 4 * w, words.corners[w] + cell.position[w]);
            Store(&normal->x + 4 * w, words.normals[w]);
        }
        FaceUVs& known = uvs[cell.lowered][Slot];
        if (known.code != static_cast<uint8_t>(cell.code)) {
            const BlockMesh::FaceTemplate& t = *kShapes[cell.lowered][Slot];
            std::array<Vector2, 4> mapped;
            for (int v = 0; v < 4; ++v) mapped[v] = palette.MapUVCoordinates(t.uv[v], cell.code, axis);
            known.code = static_cast<uint8_t>(cell.code);
            known.words[0] = Load(&mapped[0].x), known.words[1] = Load(&mapped[2].x);
        }
        Store(&uv->x, known.words[0]), Store(&uv[2].x, known.words[1]);
        // Unrolled, so that the occluder bits of each corner are constants.
#pragma GCC unroll 4
        for (int v = 0; v < 4; ++v) {
            const float a =
                block_mesh_detail::kOcclusion.value[block_mesh_detail::OcclusionKey(cell.neighbors, axis, v)];
            Store(&color[v].x, cell.shade * a);
        }
        vertex += 4, normal += 4, uv += 4, color += 4;
        uint32_t*& index = *cell.index;
        index[0] = base, index[1] = base + 1, index[2] = base + 2;
        index[3] = base + 2, index[4] = base + 3, index[5] = base;
        index += 6;
        base += 4;
    }

    // In slot order.
    void Faces(const CellContext& cell, unsigned slots) {
        if (slots & 1) Face<0>(cell);
        if (slots & 2) Face<1>(cell);
        if (slots & 4) Face<2>(cell);
        if (slots & 8) Face<3>(cell);
        if (slots & 16) Face<4>(cell);
        if (slots & 32) Face<5>(cell);
    }
};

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
};

// The cells of a chunk that show faces, and how many faces each sub-mesh gets: the first pass of a
// mesh, and all that counting its faces needs.
struct ShownCells {
    std::vector<CellFaces> cellFaces;
    size_t opaqueFaces = 0, transparentFaces = 0;
};

void FindShownCells(const BlockChunk& chunk, PaddedCells& cells, ShownCells& shown) {
    shown.cellFaces.clear();
    shown.opaqueFaces = shown.transparentFaces = 0;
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
                if (count == 0) continue;
                (k.transparent[c[0]] ? shown.transparentFaces : shown.opaqueFaces) += count;
                shown.cellFaces.push_back({static_cast<uint16_t>(x << 8 | y << 4 | z), faces});
            }
}

// The scratch of the mesher, one per thread.
PaddedCells& ScratchCells() {
    static thread_local PaddedCells cells;
    return cells;
}

ShownCells& ScratchShownCells() {
    static thread_local ShownCells shown;
    return shown;
}

}  // namespace

size_t BlockChunk::CountFaces() const {
    ShownCells& shown = ScratchShownCells();
    FindShownCells(*this, ScratchCells(), shown);
    return shown.opaqueFaces + shown.transparentFaces;
}

void BlockChunk::ReleaseMesh() {
    engine::Mesh::Data data = mesh_->BeginEdit();
    std::vector<Vector3>().swap(data.vertices);
    std::vector<Vector3>().swap(data.normals);
    std::vector<Vector2>().swap(data.uv);
    std::vector<Color>().swap(data.colors);
    std::vector<std::vector<uint32_t>>().swap(data.subMeshes);
    mesh_->EndEdit();
    if (renderer_) renderer_->materials.clear();
    modified = true;
}

void BlockChunk::RefreshMesh() {
    engine::Mesh::Data data = mesh_->BeginEdit();
    std::vector<uint32_t> opaque, transparent;
    if (data.subMeshes.size() > 0) opaque.swap(data.subMeshes[0]);  // reuse their capacity
    if (data.subMeshes.size() > 1) transparent.swap(data.subMeshes[1]);
    data.subMeshes.clear();
    engine::Bounds bounds;

    PaddedCells& cells = ScratchCells();
    ShownCells& shown = ScratchShownCells();
    FindShownCells(*this, cells, shown);
    const size_t opaqueFaces = shown.opaqueFaces, transparentFaces = shown.transparentFaces;
    const KindFlags& k = Flags();

    // Sized once, then written through pointers: no per-vertex capacity checks.
    const size_t vertexCount = (opaqueFaces + transparentFaces) * 4;
    data.vertices.resize(vertexCount);
    data.normals.resize(vertexCount);
    data.uv.resize(vertexCount);
    data.colors.resize(vertexCount);
    opaque.resize(opaqueFaces * 6);
    transparent.resize(transparentFaces * 6);
    uint32_t* opaqueIndex = opaque.data();
    uint32_t* transparentIndex = transparent.data();
    FaceWriter writer{data.vertices.data(), data.normals.data(), data.uv.data(), data.colors.data(), 0,
                      *Palette::Instance(), ShapeWords()};
    for (const CellFaces& cf : shown.cellFaces) {
        const int x = cf.cell >> 8, y = cf.cell >> 4 & 15, z = cf.cell & 15;
        const int i = PaddedCells::Index(x, y, z);
        const uint8_t own = cells.codes[i];
        const float px = static_cast<float>(Origin.x + x), py = static_cast<float>(Origin.y + y),
                    pz = static_cast<float>(Origin.z + z);
        bounds.min = glm::min(bounds.min, Vector3(px, py, pz));
        bounds.max = glm::max(bounds.max, Vector3(px, py, pz) + Vector3(1.0f));
        const float shade = blockColorModifiers[Index(x, y, z)];
        const CellContext cell{{{px, py, pz, px}, {py, pz, px, py}, {pz, px, py, pz}},
                               {shade, shade, shade, 1.0f},
                               NeighborMask(cells, i),
                               static_cast<ColorCode>(own),
                               (cf.faces & kLoweredSurface) != 0,
                               k.transparent[own] ? &transparentIndex : &opaqueIndex};
        writer.Faces(cell, cf.faces & 63u);
    }

    std::vector<std::shared_ptr<engine::Material>> materials;
    if (!opaque.empty()) {
        materials.push_back(DefaultMaterial);
        data.subMeshes.push_back(std::move(opaque));
    }
    if (!transparent.empty()) {
        materials.push_back(TransparentMaterial);
        data.subMeshes.push_back(std::move(transparent));
    }
    mesh_->EndEdit(&bounds);
    if (collider_) {
        // Re-giving the mesh makes the collider rebuild its shape on the next cast.
        collider_->SetSharedMesh(nullptr);
        collider_->SetSharedMesh(mesh_);
    }
    if (renderer_) renderer_->materials = std::move(materials);
    modified = false;
}
