// The one-quad-per-face chunk mesher: what the mesh exports lay out (BlockChunk::RefreshFaceMesh), and the
// display mesh where a matrix does not merge its faces. Cells and faces come from MeshingCells.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "model/BlockMesh.h"
#include "model/MeshingCells.h"
#include "model/Palette.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace meshing;

namespace {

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

// The face templates as words, made once (after the templates, which every chunk makes when it wakes).
const std::array<std::array<FaceWords, 6>, 2>& ShapeWords() {
    static const auto words = [] {
        std::array<std::array<FaceWords, 6>, 2> out;
        for (int lowered = 0; lowered < 2; ++lowered)
            for (int slot = 0; slot < 6; ++slot) {
                const BlockMesh::FaceTemplate& t = Shape(lowered, slot);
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
            const BlockMesh::FaceTemplate& t = Shape(cell.lowered, Slot);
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

}  // namespace

size_t BlockChunk::CountFaces() const {
    ShownCells& shown = ScratchShownCells();
    FindShownCells(*this, ScratchCells(), shown);
    return shown.opaqueFaces + shown.transparentFaces;
}

BlockChunk::SubMeshKinds BlockChunk::WriteFaceMesh(engine::Mesh& mesh) const {
    engine::Mesh::Data data = mesh.BeginEdit();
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
        const int x = cf.x(), y = cf.y(), z = cf.z();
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

    const SubMeshKinds kinds{!opaque.empty(), !transparent.empty()};
    if (kinds.opaque) data.subMeshes.push_back(std::move(opaque));
    if (kinds.transparent) data.subMeshes.push_back(std::move(transparent));
    mesh.EndEdit(&bounds);
    return kinds;
}
