// The one-quad-per-face chunk mesher: what the mesh exports lay out (BlockChunk::RefreshFaceMesh), and the
// display mesh where a matrix does not merge its faces. Cells and faces come from MeshingCells.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "model/BlockMesh.h"
#include "model/FaceWriter.h"
#include "model/MeshingCells.h"
#include "model/Palette.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace meshing;

// Runs the same culling pass as WriteFaceMesh, so the result is the number of quads that method
// would write. It overwrites this thread's scratch, and gives 0 for a chunk without blocks or
// without a parent matrix.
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
    // Each face takes four vertices of its own and six indices: 10 opaque and 2 transparent faces
    // give 48 vertices, 60 opaque indices and 12 transparent ones.
    data.vertices.resize(vertexCount);
    data.normals.resize(vertexCount);
    data.uv.resize(vertexCount);
    data.colors.resize(vertexCount);
    opaque.resize(opaqueFaces * 6);
    transparent.resize(transparentFaces * 6);
    uint32_t* opaqueIndex = opaque.data();
    uint32_t* transparentIndex = transparent.data();
    // The writer holds raw pointers into these arrays, so they are taken after the last resize;
    // growing an array later would leave them dangling.
    FaceWriter writer{data.vertices.data(), data.normals.data(), data.uv.data(), data.colors.data(), 0,
                      *Palette::Instance(), ShapeWords()};
    for (const CellFaces& cf : shown.cellFaces) {
        const int x = cf.x(), y = cf.y(), z = cf.z();
        const int i = PaddedCells::Index(x, y, z);
        const uint8_t own = cells.codes[i];
        const float px = static_cast<float>(Origin.x + x), py = static_cast<float>(Origin.y + y),
                    pz = static_cast<float>(Origin.z + z);
        // Bounds grow by whole cells, so a lowered liquid surface still counts at full height.
        bounds.min = glm::min(bounds.min, Vector3(px, py, pz));
        bounds.max = glm::max(bounds.max, Vector3(px, py, pz) + Vector3(1.0f));
        const float shade = blockColorModifiers[Index(x, y, z)];
        // The position is repeated as xyzx, yzxy, zxyz to line up with the twelve packed corner
        // floats in FaceWords.
        const CellContext cell{{{px, py, pz, px}, {py, pz, px, py}, {pz, px, py, pz}},
                               {shade, shade, shade, 1.0f},
                               NeighborMask(cells, i),
                               static_cast<ColorCode>(own),
                               (cf.faces & kLoweredSurface) != 0,
                               k.transparent[own] ? &transparentIndex : &opaqueIndex};
        // Masking with 63 drops kLoweredSurface, already passed in the context, and leaves the six
        // slot bits.
        writer.Faces(cell, cf.faces & 63u);
    }

    // Leaves share the opaque list here, so it is drawn with the alpha test.
    SubMeshKinds kinds;
    // Kinds and sub-meshes are appended in step, so their entries correspond. An empty list is
    // skipped, which makes the transparent list sub-mesh 0 when there are no opaque faces.
    if (!opaque.empty()) kinds.Add({}), data.subMeshes.push_back(std::move(opaque));
    if (!transparent.empty())
        kinds.Add({.transparent = true}), data.subMeshes.push_back(std::move(transparent));
    mesh.EndEdit(&bounds);
    return kinds;
}
