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

void Gather(const BlockChunk& chunk, const BlockMatrix& matrix, PaddedCells& cells) {
    const Vector3i s = chunk.Size, o = chunk.Origin;
    for (int x = -1; x <= s.x; ++x)
        for (int y = -1; y <= s.y; ++y)
            for (int z = -1; z <= s.z; ++z) {
                const int i = PaddedCells::Index(x, y, z);
                const bool inside = x >= 0 && y >= 0 && z >= 0 && x < s.x && y < s.y && z < s.z;
                const ColorCode code = inside ? chunk.GetColorCode(x, y, z, false)
                                              : matrix.GetColorCode(o.x + x, o.y + y, o.z + z, false);
                cells.codes[i] = static_cast<uint8_t>(code);
                const bool seamRow = y == -1 || y == s.y;
                cells.active[i] = seamRow ? matrix.GetActive(o.x + x, o.y + y, o.z + z, true)
                                          : code != ColorCode::Clear;
            }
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

}  // namespace

void BlockChunk::RefreshMesh() {
    engine::Mesh::Data data = mesh_->BeginEdit();
    data.vertices.clear();
    data.normals.clear();
    data.uv.clear();
    data.colors.clear();
    std::vector<uint32_t> opaque, transparent;
    if (data.subMeshes.size() > 0) opaque.swap(data.subMeshes[0]);  // reuse capacity
    if (data.subMeshes.size() > 1) transparent.swap(data.subMeshes[1]);
    opaque.clear();
    transparent.clear();
    data.subMeshes.clear();
    engine::Bounds bounds;

    if (blocks && ParentBlockMatrix) {
        static thread_local PaddedCells cells;
        Gather(*this, *ParentBlockMatrix, cells);
        const Palette& palette = *Palette::Instance();
        const KindFlags& k = Flags();
        std::array<Face, 6> faces;
        AmbientOccluders occluders;
        for (int x = 0; x < Size.x; ++x)
            for (int y = 0; y < Size.y; ++y)
                for (int z = 0; z < Size.z; ++z) {
                    const int i = PaddedCells::Index(x, y, z);
                    const uint8_t own = cells.codes[i];
                    if (own == 0) continue;
                    const int faceCount = ChooseFaces(cells, i, faces);
                    if (faceCount == 0) continue;
                    occluders.LoadFrom([&](int dx, int dy, int dz, bool) {
                        return cells.active[i + dx * SX + dy * SY + dz * SZ] != 0;
                    });
                    const ColorCode code = static_cast<ColorCode>(own);
                    const Vector3 p(static_cast<float>(Origin.x + x), static_cast<float>(Origin.y + y),
                                    static_cast<float>(Origin.z + z));
                    bounds.Encapsulate(p);
                    bounds.Encapsulate(p + Vector3(1.0f));
                    const float shade = ColorModifier(x, y, z);
                    std::vector<uint32_t>& indices = k.transparent[own] ? transparent : opaque;
                    for (int f = 0; f < faceCount; ++f) {
                        const BlockMesh::FaceTemplate& t = *faces[f].shape;
                        const std::array<float, 4> ao = BlockMesh::GetAmbientOcclusions(occluders, faces[f].axis);
                        const uint32_t base = static_cast<uint32_t>(data.vertices.size());
                        for (int v = 0; v < 4; ++v) {
                            data.vertices.push_back(t.vertices[v] + p);
                            data.uv.push_back(palette.MapUVCoordinates(t.uv[v], code, faces[f].axis));
                            const float a = ao[v], sa = shade * a;
                            data.colors.push_back(Color(sa, sa, sa, a));
                            data.normals.push_back(t.normal);
                        }
                        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
                    }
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
