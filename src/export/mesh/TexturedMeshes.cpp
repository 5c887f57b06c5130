/*
 * Flattens the displayed meshes into the vertex and index lists of one TexturedMeshes.
 * GatherTexturedMeshes visits the exported meshes and sends each to AddChunk or AddTube, which
 * append to the same output. Chunk vertices stay shared and are reached through index lists,
 * whereas tube triangles get three vertices of their own. Both paths place a point, flip it and
 * only then scale it by the unit.
 */
#include "export/mesh/TexturedMeshes.h"

#include "model/Geometry.h"
#include "model/Palette.h"

namespace ExporterImporter {

namespace {

constexpr engine::Color kUncolouredTube{0.92f, 0.92f, 0.92f, 1.0f};

// A mesh lacking even one of the three per-vertex lists goes to AddTube, which needs only
// positions and indices.
bool IsChunkMesh(const engine::Mesh& mesh) {
    const size_t n = mesh.vertices().size();
    return mesh.uv().size() == n && mesh.colors().size() == n && mesh.normals().size() == n;
}

void AddChunk(TexturedMeshes& out, const MeshToExport& m, const engine::Mesh& mesh, float unit) {
    // Taken before the vertices are appended, because a mesh's indices count from its own first
    // vertex: with 8 vertices already gathered, index 2 becomes 10.
    const auto first = static_cast<uint32_t>(out.positions.size());
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        out.positions.push_back(Flipped(PlacedStlObj(m.parentPosition, m.parentScale, mesh.vertices()[i])) *
                                unit);
        out.normals.push_back(Flipped(mesh.normals()[i]));
        out.uvs.push_back(mesh.uv()[i]);
        out.shades.push_back(mesh.colors()[i]);
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<uint32_t>& indices = mesh.GetTriangles(s);
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            // The kind of a face is the atlas row its texture comes from.
            const engine::Vector2 centre =
                (mesh.uv()[indices[t]] + mesh.uv()[indices[t + 1]] + mesh.uv()[indices[t + 2]]) / 3.0f;
            std::vector<uint32_t>& list =
                Palette::IsTransparent(Palette::KindAtAtlasPoint(centre)) ? out.transparent : out.opaque;
            // Corners go in as 2, 1, 0 to undo the inside-out turn that the flip gives each
            // triangle.
            for (int corner = 2; corner >= 0; --corner) list.push_back(first + indices[t + corner]);
        }
    }
}

void AddTube(TexturedMeshes& out, const MeshToExport& m, const engine::Mesh& mesh, float unit) {
    const engine::Color color = m.color.value_or(kUncolouredTube);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<uint32_t>& indices = mesh.GetTriangles(s);
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            engine::Vector3 corners[3];
            for (int k = 0; k < 3; ++k)
                corners[k] = Flipped(
                    PlacedStlObj(m.parentPosition, m.parentScale, mesh.vertices()[indices[t + 2 - k]]));
            // The STL's rule for a facet without a direction, measured in the same units.
            const engine::Vector3 normal = Utilities::CalculateNormal(corners[0], corners[1], corners[2]);
            // Tested before the scale is applied, so the choice of triangles does not depend on
            // the unit; skipping here also keeps the three tube lists the same length.
            if (normal == engine::Vector3(0.0f)) continue;
            for (const engine::Vector3& c : corners) {
                out.tubePositions.push_back(c * unit);
                out.tubeNormals.push_back(normal);
                out.tubeColors.push_back(color);
            }
        }
    }
}

}  // namespace

TexturedMeshes GatherTexturedMeshes(std::span<const MeshToExport> meshes, float unit) {
    TexturedMeshes out;
    // A block face is four vertices and two triangles: room for every triangle being one, so that the
    // lists do not grow by doubling past what they hold.
    const size_t triangles = CountTriangles(meshes);
    out.positions.reserve(2 * triangles);
    out.normals.reserve(2 * triangles);
    out.uvs.reserve(2 * triangles);
    out.shades.reserve(2 * triangles);
    out.opaque.reserve(3 * triangles);
    ForEachExportedMesh(meshes, [&](const MeshToExport& m, const engine::Mesh& mesh) {
        if (IsChunkMesh(mesh))
            AddChunk(out, m, mesh, unit);
        else
            AddTube(out, m, mesh, unit);
    });
    return out;
}

}  // namespace ExporterImporter
