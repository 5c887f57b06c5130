#include "export/MeshCorners.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "formats/Errors.h"

namespace ExporterImporter {

namespace {

size_t TriangleIndexCount(const engine::Mesh& mesh) {
    size_t count = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) count += mesh.GetTriangles(s).size();
    return count;
}

bool HasVertexColors(const engine::Mesh& mesh) {
    return !mesh.colors().empty() && mesh.colors().size() == mesh.vertices().size();
}

engine::Vector3 Placed(const MeshToExport& m, const engine::Vector3& v, Placement placement) {
    const engine::Vector3& P = m.parentPosition;
    const engine::Vector3& S = m.parentScale;
    // Single precision in exactly this order: the +1 lifts the build cube's floor (-1) to 0.
    engine::Vector3 c(P.x + S.x * v.x, P.y + (S.y * v.y + 1.0f), P.z + S.z * v.z);
    if (placement == Placement::Ply) c = {1.0f - c.x, c.y, 1.0f - c.z};
    return (100.0f * c) / 2.0f;
}

}  // namespace

std::vector<MeshToExport> MeshesOfObjects(std::span<engine::GameObject* const> objects,
                                          const ObjectColor& colorOf) {
    std::vector<MeshToExport> meshes;
    meshes.reserve(objects.size());
    for (engine::GameObject* object : objects) {
        if (!object) continue;
        const auto* filter = object->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh) continue;
        MeshToExport m;
        m.name = object->name;
        m.mesh = filter->mesh.get();
        if (const engine::Transform* parent = object->transform().parent()) {
            m.parentPosition = parent->localPosition;
            m.parentScale = parent->localScale;
        }
        if (colorOf) m.color = colorOf(*object);
        meshes.push_back(std::move(m));
    }
    return meshes;
}

Corners GatherCorners(std::span<const MeshToExport> meshes, Placement placement, bool withColors) {
    size_t total = 0;
    for (const MeshToExport& m : meshes)
        if (m.mesh && TriangleIndexCount(*m.mesh) % 3 == 0) total += TriangleIndexCount(*m.mesh);
    Corners corners;
    corners.vertices.reserve(total);
    if (withColors) corners.colors.reserve(total);

    for (const MeshToExport& m : meshes) {
        if (!m.mesh || TriangleIndexCount(*m.mesh) % 3 != 0) continue;
        const engine::Mesh& mesh = *m.mesh;
        const bool vertexColors = HasVertexColors(mesh);
        if (withColors && !vertexColors && !m.color)
            throw formats::FormatError("\"" + m.name +
                                       "\" has no vertex colours, which OBJ and PLY files need for "
                                       "every corner");
        const std::vector<engine::Vector3>& vertices = mesh.vertices();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            for (uint32_t index : mesh.GetTriangles(s)) {
                if (index >= vertices.size())
                    throw formats::FormatError("\"" + m.name + "\" has a triangle index " +
                                               std::to_string(index) + " beyond its " +
                                               std::to_string(vertices.size()) + " vertices");
                corners.vertices.push_back(Placed(m, vertices[index], placement));
                if (withColors) corners.colors.push_back(vertexColors ? mesh.colors()[index] : *m.color);
            }
        }
    }
    return corners;
}

void RotateForPrintService(std::span<engine::Vector3> vertices) {
    // The matrix of Euler(90, 180, 0) with its entries exact: built from sines and cosines in single
    // precision it would smear 1e-8 of one axis into the others.
    static const glm::mat3 kRotation(glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, -1, 0));
    for (engine::Vector3& e : vertices) e = kRotation * e;
}

engine::Vector3 FacetNormal(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    // Divides by the length rather than multiplying by its reciprocal (as glm::normalize, and so
    // Utilities::CalculateNormal, do): an axis-aligned unit normal then comes out exactly 1, not
    // 0.99999994, which the 7-digit text would show as 0.9999999. A degenerate facet gets no direction.
    const engine::Vector3 cross = glm::cross(c - b, a - b);
    const float length = glm::length(cross);
    if (!(length > 1e-5f)) return engine::Vector3(0.0f);
    return cross / length;
}

}  // namespace ExporterImporter
