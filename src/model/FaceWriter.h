#pragma once
// Writes a chunk's faces one quad each, as whole words: the per-face mesher's writer (Meshing.cpp), and the
// merged one's for the faces that stay alone, which it lays out as the per-face mesher does
// (MergedMeshing.cpp).
#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "model/BlockMesh.h"
#include "model/MeshingCells.h"
#include "model/Palette.h"

namespace meshing {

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

// Writes faces through pointers into lists sized beforehand: no per-vertex capacity checks. One function
// per slot, so that the axis and the occluder bits are constants.
struct FaceWriter {
    engine::Vector3* vertex;
    engine::Vector3* normal;
    engine::Vector2* uv;
    engine::Color* color;
    uint32_t base = 0;  // the next face's first vertex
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
            std::array<engine::Vector2, 4> mapped;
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

}  // namespace meshing
