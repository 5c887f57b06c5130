#pragma once
// The displayed meshes as the textured formats (glTF, the textured OBJ) take them: the block chunks'
// per-face meshes with their atlas coordinates and shading, and the tubes with their kind's colour, placed
// as STL and OBJ place them and turned into right-handed coordinates (the writers' flip of handedness,
// with every triangle's corners reversed so that it still faces outward).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "export/mesh/MeshCorners.h"

namespace ExporterImporter {

struct TexturedMeshes {
    // The chunks' vertices: position, normal, atlas coordinate (the engine's, v growing upward) and shade
    // (the vertex colour: the cell's shade times the corner's ambient occlusion).
    std::vector<engine::Vector3> positions, normals;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> shades;
    // Their triangles, three vertex numbers each: opaque kinds and transparent kinds (glass, water, ice).
    std::vector<uint32_t> opaque, transparent;

    // The tubes: three vertices of their own per triangle, the face's normal, the tube's colour. Triangles
    // without a direction (the caps' collapsed ones: those the STL writes with a zero normal) are left out.
    std::vector<engine::Vector3> tubePositions, tubeNormals;
    std::vector<engine::Color> tubeColors;

    size_t Triangles() const { return (opaque.size() + transparent.size() + tubePositions.size()) / 3; }
};

// Positions in export units times `unit` (1: the STL's units, the build cube 100 wide). A mesh with
// atlas coordinates and vertex colours is a chunk; any other is a tube, coloured by its own colour (a
// light grey when it has none).
TexturedMeshes GatherTexturedMeshes(std::span<const MeshToExport> meshes, float unit);

}  // namespace ExporterImporter
