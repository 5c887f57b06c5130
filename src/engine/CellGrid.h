#pragma once
// How the "Chunk" shader draws the sub-meshes a renderer marks (MeshRenderer::cellGridSubMeshes) whose
// faces lie on the sides of unit cells (a block chunk's coplanar faces merged into larger quads): each
// face's texture coordinate is the corner of its atlas tile, and the tile repeats once per cell across the
// face; each fragment is shaded by the byte of the cell it lies in, times the vertex colour's alpha (the
// corner shading; the colour's other channels are not read). Cells are the unit cubes of the mesh's own
// space; a fragment belongs to the cell on the back side of its face.
//
// Across a face with normal n the tile runs, per cell, as the block face templates lay their texture out:
// u along +z (n = +x), -z (-x), -x (+y, -y, +z) or +x (-z); v along -y on the sides, +z on top and -z
// underneath; a tile's v = 0 is its top edge.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct CellGrid {
    std::array<int, 3> origin{0, 0, 0};  // the first cell
    std::array<int, 3> size{0, 0, 0};    // cells per axis
    std::vector<uint8_t> shades;         // size x * y * z bytes, x fastest, then y; 255 is full brightness
    uint64_t version = 0;                // bumped with every change, so that a renderer uploads it again

    void MarkChanged() { ++version; }
};

}  // namespace engine
