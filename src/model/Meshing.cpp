// BlockChunk::RefreshMesh: the chunk's cells become one mesh with an opaque and a transparent sub-mesh.
// Cells are read from a padded local copy of the chunk and the cells one step around it, so the inner
// loops never go through the matrix's bounds checks and chunk lookups.
#include <array>
#include <cstdint>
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
constexpr int SX = P * P, SY = P, SZ = 1;    // strides in the padded arrays

struct KindFlags {
    std::array<bool, 256> transparent{}, liquid{};
    KindFlags() {
        for (int c = 0; c < 256; ++c) {
            transparent[c] = Palette::IsTransparent(static_cast<ColorCode>(c));
            liquid[c] = Palette::IsLiquid(static_cast<ColorCode>(c));
        }
    }
};

const KindFlags& Flags() {
    static const KindFlags flags;
    return flags;
}

// The chunk's cells and their neighbours one step around, in chunk-local coordinates offset by one.
// `codes` is what face culling sees (never the sibling matrix); `active` is what occlusion sees, where the
// row across the seam to the sibling matrix is filled in.
struct PaddedCells {
    std::array<uint8_t, P * P * P> codes;
    std::array<uint8_t, P * P * P> active;
    static int Index(int x, int y, int z) { return (x + 1) * SX + (y + 1) * SY + (z + 1); }
};

// `blocks` is the chunk's own storage (x outermost, z innermost), read directly; only the border comes
// through the matrix.
void Gather(const BlockChunk& chunk, const uint8_t* blocks, const BlockMatrix& matrix, PaddedCells& cells) {
    const Vector3i s = chunk.Size, o = chunk.Origin;
    for (int x = -1; x <= s.x; ++x)
        for (int y = -1; y <= s.y; ++y) {
            const bool rowInside = x >= 0 && y >= 0 && x < s.x && y < s.y;
            const bool seamRow = y == -1 || y == s.y;
            for (int z = -1; z <= s.z; ++z) {
                const int i = PaddedCells::Index(x, y, z);
                uint8_t code;
                if (rowInside && z >= 0 && z < s.z)
                    code = blocks[(x * s.y + y) * s.z + z];
                else
                    code = static_cast<uint8_t>(matrix.GetColorCode(o.x + x, o.y + y, o.z + z, false));
                cells.codes[i] = code;
                cells.active[i] = seamRow ? matrix.GetActive(o.x + x, o.y + y, o.z + z, true) : code != 0;
            }
        }
}

// Bit NeighborBit(dx, dy, dz) of the result is set where that neighbour is not empty.
uint32_t NeighborMask(const PaddedCells& c, int i) {
    uint32_t mask = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz)
                mask |= static_cast<uint32_t>(c.active[i + dx * SX + dy * SY + dz * SZ] != 0)
                        << BlockMesh::NeighborBit(dx, dy, dz);
    return mask;
}

struct Face {
    const BlockMesh::FaceTemplate* shape;
    SignedAxis axis;
};

// The faces of one cell in slot order (PosX, NegX, PosY, NegY, PosZ, NegZ); returns how many.
int ChooseFaces(const PaddedCells& c, int i, std::array<Face, 6>& out) {
    const KindFlags& k = Flags();
    const uint8_t own = c.codes[i];
    const uint8_t e = c.codes[i + SX], w = c.codes[i - SX], u = c.codes[i + SY], d = c.codes[i - SY];
    const uint8_t n = c.codes[i + SZ], s = c.codes[i - SZ];
    int count = 0;
    auto add = [&](const BlockMesh::FaceTemplate& shape, SignedAxis axis) { out[count++] = {&shape, axis}; };
    const bool bottom = d != own && (k.transparent[d] || k.liquid[d]);
    if (k.liquid[own] && u != own) {
        // A liquid surface: lowered top and sides.
        auto side = [&](uint8_t nb) { return nb != own && k.transparent[nb]; };
        if (side(e)) add(BlockMesh::LiquidPositiveX, SignedAxis::PosX);
        if (side(w)) add(BlockMesh::LiquidNegativeX, SignedAxis::NegX);
        add(BlockMesh::LiquidPositiveY, SignedAxis::PosY);
        if (bottom) add(BlockMesh::NegativeY, SignedAxis::NegY);
        if (side(n)) add(BlockMesh::LiquidPositiveZ, SignedAxis::PosZ);
        if (side(s)) add(BlockMesh::LiquidNegativeZ, SignedAxis::NegZ);
        return count;
    }
    // A side also shows where the neighbour is a lowered liquid surface (a liquid without its own kind
    // above it).
    auto side = [&](uint8_t nb, uint8_t nbAbove) {
        return (nb != own && k.transparent[nb]) || (k.liquid[nb] && nb != nbAbove);
    };
    if (side(e, c.codes[i + SX + SY])) add(BlockMesh::PositiveX, SignedAxis::PosX);
    if (side(w, c.codes[i - SX + SY])) add(BlockMesh::NegativeX, SignedAxis::NegX);
    if (u != own && k.transparent[u]) add(BlockMesh::PositiveY, SignedAxis::PosY);
    if (bottom) add(BlockMesh::NegativeY, SignedAxis::NegY);
    if (side(n, c.codes[i + SZ + SY])) add(BlockMesh::PositiveZ, SignedAxis::PosZ);
    if (side(s, c.codes[i - SZ + SY])) add(BlockMesh::NegativeZ, SignedAxis::NegZ);
    return count;
}

// One cell's chosen faces, found in the first pass and emitted in the second.
struct CellFaces {
    uint16_t x, y, z;
    uint8_t count;
    std::array<Face, 6> faces;
};

}  // namespace

void BlockChunk::RefreshMesh() {
    engine::Mesh::Data data = mesh_->BeginEdit();
    std::vector<uint32_t> opaque, transparent;
    if (data.subMeshes.size() > 0) opaque.swap(data.subMeshes[0]);  // reuse their capacity
    if (data.subMeshes.size() > 1) transparent.swap(data.subMeshes[1]);
    data.subMeshes.clear();
    engine::Bounds bounds;
    size_t opaqueFaces = 0, transparentFaces = 0;

    static thread_local std::vector<CellFaces> cellFaces;
    cellFaces.clear();
    static thread_local PaddedCells cells;
    if (blocks && ParentBlockMatrix) {
        Gather(*this, blocks.get(), *ParentBlockMatrix, cells);
        const KindFlags& k = Flags();
        for (int x = 0; x < Size.x; ++x)
            for (int y = 0; y < Size.y; ++y)
                for (int z = 0; z < Size.z; ++z) {
                    const int i = PaddedCells::Index(x, y, z);
                    const uint8_t own = cells.codes[i];
                    if (own == 0) continue;
                    CellFaces cf;
                    cf.count = static_cast<uint8_t>(ChooseFaces(cells, i, cf.faces));
                    if (cf.count == 0) continue;
                    cf.x = static_cast<uint16_t>(x), cf.y = static_cast<uint16_t>(y), cf.z = static_cast<uint16_t>(z);
                    (k.transparent[own] ? transparentFaces : opaqueFaces) += cf.count;
                    cellFaces.push_back(cf);
                }
    }

    // Sized once, then written through pointers: no per-vertex capacity checks.
    const size_t vertexCount = (opaqueFaces + transparentFaces) * 4;
    data.vertices.resize(vertexCount);
    data.normals.resize(vertexCount);
    data.uv.resize(vertexCount);
    data.colors.resize(vertexCount);
    opaque.resize(opaqueFaces * 6);
    transparent.resize(transparentFaces * 6);
    Vector3* vertex = data.vertices.data();
    Vector3* normal = data.normals.data();
    Vector2* uv = data.uv.data();
    Color* color = data.colors.data();
    uint32_t* opaqueIndex = opaque.data();
    uint32_t* transparentIndex = transparent.data();
    uint32_t base = 0;
    const Palette& palette = *Palette::Instance();
    const KindFlags& k = Flags();
    for (const CellFaces& cf : cellFaces) {
        const int i = PaddedCells::Index(cf.x, cf.y, cf.z);
        const uint8_t own = cells.codes[i];
        const uint32_t neighbors = NeighborMask(cells, i);
        const ColorCode code = static_cast<ColorCode>(own);
        const Vector3 p(static_cast<float>(Origin.x + cf.x), static_cast<float>(Origin.y + cf.y),
                        static_cast<float>(Origin.z + cf.z));
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p + Vector3(1.0f));
        const float shade = blockColorModifiers[Index(cf.x, cf.y, cf.z)];
        uint32_t*& index = k.transparent[own] ? transparentIndex : opaqueIndex;
        for (int f = 0; f < cf.count; ++f) {
            const BlockMesh::FaceTemplate& t = *cf.faces[f].shape;
            const SignedAxis axis = cf.faces[f].axis;
            const std::array<float, 4> ao = BlockMesh::GetAmbientOcclusions(neighbors, axis);
            for (int v = 0; v < 4; ++v) {
                *vertex++ = t.vertices[v] + p;
                *normal++ = t.normal;
                *uv++ = palette.MapUVCoordinates(t.uv[v], code, axis);
                const float a = ao[v], sa = shade * a;
                *color++ = Color(sa, sa, sa, a);
            }
            index[0] = base, index[1] = base + 1, index[2] = base + 2;
            index[3] = base + 2, index[4] = base + 3, index[5] = base;
            index += 6;
            base += 4;
        }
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
