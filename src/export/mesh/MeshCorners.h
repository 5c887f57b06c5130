#pragma once
// What the mesh exporters read from a scene and how they lay it out: each mesh with the placement of its
// object's parent, flattened into a list of triangle corners (three per triangle, nothing shared) in
// export units, with a colour per corner for the formats that carry colours.
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"

class BlockChunk;

namespace engine {
class GameObject;
}

namespace ExporterImporter {

// One mesh to export. `mesh` is borrowed for the duration of the export call. Only the parent's local
// position and scale place it; rotations and the object's own transform are not used.
struct MeshToExport {
    std::string name;  // of the object, for the log
    const engine::Mesh* mesh = nullptr;
    engine::Vector3 parentPosition{0.0f};
    engine::Vector3 parentScale{1.0f};
    // The colour of every corner of a mesh without vertex colours (a freeform tube, coloured by its
    // block kind); meshes with vertex colours use those.
    std::optional<engine::Color> color;
    // A block chunk: `mesh` is its faces (one quad each), built when its turn comes and freed after, so
    // that an export holds one chunk's faces at a time.
    BlockChunk* builtOnDemand = nullptr;
};

// The colour an object's mesh is exported with when the mesh has no vertex colours; none when the object
// has no such colour (OBJ and PLY then refuse the mesh).
using ObjectColor = std::function<std::optional<engine::Color>(const engine::GameObject&)>;

// The meshes of the objects' mesh filters, in the objects' order; objects without a mesh are left out.
// An object without a parent is placed as if under an identity parent. Block chunks give their faces one
// quad each, built on demand.
std::vector<MeshToExport> MeshesOfObjects(std::span<engine::GameObject* const> objects,
                                          const ObjectColor& colorOf = {});

enum class Placement {
    StlObj,  // c = (P.x + S.x v.x, P.y + (S.y v.y + 1), P.z + S.z v.z)
    Ply,     // x and z of that mirrored about 1: (1 - c.x, c.y, 1 - c.z)
};

// A mesh vertex placed as STL and OBJ place it (Placement::StlObj), in export units.
engine::Vector3 PlacedStlObj(const engine::Vector3& P, const engine::Vector3& S, const engine::Vector3& v);

struct Corners {
    std::vector<engine::Vector3> vertices;  // e = (100 c) / 2
    std::vector<engine::Color> colors;      // empty unless asked for, else one per vertex
};

// Triangles in the order of the meshes and, within a mesh, of its sub-meshes' index lists. A mesh without
// triangles, or whose index count is not a multiple of 3, is skipped. Throws formats::FormatError for an
// index outside the vertex list, and (withColors) for a mesh that has neither vertex colours nor a colour of
// its own.
Corners GatherCorners(std::span<const MeshToExport> meshes, Placement placement, bool withColors);

// The same one mesh at a time, so that an export holds no more than one mesh's corners: `visit` gets
// each exported mesh's corners (and may change them). CountTriangles is the number of triangles it
// delivers in all.
size_t CountTriangles(std::span<const MeshToExport> meshes);
void ForEachMeshCorners(std::span<const MeshToExport> meshes, Placement placement, bool withColors,
                        const std::function<void(Corners&)>& visit);

// Each mesh that adds triangles to a file, in order, with its indices checked (formats::FormatError): a
// chunk built on demand is built for the visit and freed after.
void ForEachExportedMesh(std::span<const MeshToExport> meshes,
                         const std::function<void(const MeshToExport&, const engine::Mesh&)>& visit);

// Turns the corners for the print service: Euler angles 90 degrees about x, then 180 about y, which takes
// (x, y, z) to (-x, -z, -y).
void RotateForPrintService(std::span<engine::Vector3> vertices);

// The writers' change of handedness: (x, y, -z).
inline engine::Vector3 Flipped(const engine::Vector3& e) {
    return {e.x, e.y, -e.z};
}

}  // namespace ExporterImporter
