#include "export/mesh/MeshCorners.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "formats/Errors.h"
#include "formats/Progress.h"
#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"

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

// Single precision in exactly this order: the +1 lifts the build cube's floor (-1) to 0.
template <Placement placement>
engine::Vector3 Placed(const engine::Vector3& P, const engine::Vector3& S, const engine::Vector3& v) {
    engine::Vector3 c(P.x + S.x * v.x, P.y + (S.y * v.y + 1.0f), P.z + S.z * v.z);
    if constexpr (placement == Placement::Ply) c = {1.0f - c.x, c.y, 1.0f - c.z};
    return (100.0f * c) / 2.0f;
}

// Errors speak of the creation, which is all a user knows; the object's name goes to the log only.
[[noreturn]] void Refuse(const MeshToExport& m, const std::string& problem) {
    engine::Log::Info("mesh export: \"" + m.name + "\": " + problem);
    throw formats::FormatError("a part of the creation " + problem);
}

void CheckIndices(const MeshToExport& m, std::span<const uint32_t> indices) {
    const size_t vertexCount = m.mesh->vertices().size();
    for (uint32_t index : indices)
        if (index >= vertexCount)
            Refuse(m, "has a triangle index " + std::to_string(index) + " beyond its " +
                          std::to_string(vertexCount) + " vertices");
}

// Meshes of empty chunks have no triangles (and so no colours): they add nothing to any file.
bool Exported(const MeshToExport& m) {
    if (!m.mesh) return false;
    const size_t indices = TriangleIndexCount(*m.mesh);
    return indices > 0 && indices % 3 == 0;
}

// The triangles a mesh adds to a file; a chunk built on demand counts its faces without building them.
size_t ExportedTriangles(const MeshToExport& m) {
    if (m.builtOnDemand) return 2 * m.builtOnDemand->CountFaces();
    return Exported(m) ? TriangleIndexCount(*m.mesh) / 3 : 0;
}

// A chunk's faces built for the time they are in hand, and freed however the export goes on.
class MeshInHand {
  public:
    explicit MeshInHand(BlockChunk* chunk) : chunk_(chunk) {
        if (chunk_) chunk_->RefreshFaceMesh();
    }
    ~MeshInHand() {
        if (chunk_) chunk_->ReleaseFaceMesh();
    }
    MeshInHand(const MeshInHand&) = delete;
    MeshInHand& operator=(const MeshInHand&) = delete;

  private:
    BlockChunk* chunk_;
};

template <Placement placement>
void AppendCorners(const MeshToExport& m, std::span<const uint32_t> indices,
                   std::vector<engine::Vector3>& out) {
    const engine::Vector3* vertices = m.mesh->vertices().data();
    for (uint32_t index : indices)
        out.push_back(Placed<placement>(m.parentPosition, m.parentScale, vertices[index]));
}

}  // namespace

engine::Vector3 PlacedStlObj(const engine::Vector3& P, const engine::Vector3& S, const engine::Vector3& v) {
    return Placed<Placement::StlObj>(P, S, v);
}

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
        // A chunk displays merged faces; the files take one quad per face, built when its turn comes.
        if (auto* chunk = object->GetComponent<BlockChunk>()) {
            m.mesh = chunk->faceMesh().get();
            m.builtOnDemand = chunk;
        }
        meshes.push_back(std::move(m));
    }
    return meshes;
}

size_t CountTriangles(std::span<const MeshToExport> meshes) {
    size_t triangles = 0;
    for (const MeshToExport& m : meshes) triangles += ExportedTriangles(m);
    return triangles;
}

void ForEachMeshCorners(std::span<const MeshToExport> meshes, Placement placement, bool withColors,
                        const std::function<void(Corners&)>& visit) {
    Corners corners;
    for (size_t i = 0; i < meshes.size(); ++i) {
        formats::ReportProgress(static_cast<double>(i), static_cast<double>(meshes.size()));
        const MeshToExport& m = meshes[i];
        const MeshInHand inHand(m.builtOnDemand);
        if (!Exported(m)) continue;
        const engine::Mesh& mesh = *m.mesh;
        const bool vertexColors = HasVertexColors(mesh);
        if (withColors && !vertexColors && !m.color)
            Refuse(m, "has no colours, which OBJ and PLY files need for every corner");
        corners.vertices.clear();
        corners.colors.clear();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const std::span<const uint32_t> indices = mesh.GetTriangles(s);
            CheckIndices(m, indices);
            if (placement == Placement::Ply)
                AppendCorners<Placement::Ply>(m, indices, corners.vertices);
            else
                AppendCorners<Placement::StlObj>(m, indices, corners.vertices);
            if (!withColors) continue;
            for (uint32_t index : indices)
                corners.colors.push_back(vertexColors ? mesh.colors()[index] : *m.color);
        }
        visit(corners);
    }
    formats::ReportProgress(1, 1);
}

void ForEachExportedMesh(std::span<const MeshToExport> meshes,
                         const std::function<void(const MeshToExport&, const engine::Mesh&)>& visit) {
    for (const MeshToExport& m : meshes) {
        const MeshInHand inHand(m.builtOnDemand);
        if (!Exported(m)) continue;
        for (int s = 0; s < m.mesh->subMeshCount(); ++s) CheckIndices(m, m.mesh->GetTriangles(s));
        visit(m, *m.mesh);
    }
}

Corners GatherCorners(std::span<const MeshToExport> meshes, Placement placement, bool withColors) {
    const size_t total = 3 * CountTriangles(meshes);
    Corners all;
    all.vertices.reserve(total);
    if (withColors) all.colors.reserve(total);
    ForEachMeshCorners(meshes, placement, withColors, [&](Corners& corners) {
        all.vertices.insert(all.vertices.end(), corners.vertices.begin(), corners.vertices.end());
        all.colors.insert(all.colors.end(), corners.colors.begin(), corners.colors.end());
    });
    return all;
}

void RotateForPrintService(std::span<engine::Vector3> vertices) {
    // The matrix of Euler(90, 180, 0) with its entries exact: built from sines and cosines in single
    // precision it would smear 1e-8 of one axis into the others.
    static const glm::mat3 kRotation(glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, -1, 0));
    for (engine::Vector3& e : vertices) e = kRotation * e;
}

}  // namespace ExporterImporter
