/*
 * Collects triangles with three vertices of their own and one flat normal, then moves everything
 * into a Mesh. Box goes through Triangle, which settles the winding. Finish gives the lists away,
 * so it comes last.
 */
#include "engine/MeshBuilder.h"

#include <utility>

namespace engine {

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& towardsViewer,
                           const Color& ca, const Color& cb, const Color& cc) {
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is +z; seen from -z the dot
    // product is -1, so b and c swap, along with their colours.
    const bool front = glm::dot(glm::cross(b - a, c - a), towardsViewer) > 0.0f;
    // Taken before the vertices are added, so it is the index of the first new one.
    const auto base = static_cast<uint32_t>(vertices.size());
    const Vector3 n = glm::normalize(towardsViewer);
    for (const auto& [p, colour] : {std::pair{a, ca}, std::pair{front ? b : c, front ? cb : cc},
                                    std::pair{front ? c : b, front ? cc : cb}}) {
        vertices.push_back(p);
        normals.push_back(n);
        colours.push_back(colour);
    }
    for (uint32_t i = 0; i < 3; ++i) subMeshes.back().push_back(base + i);
}

void MeshBuilder::Box(const Vector3& lo, const Vector3& hi, const Color& colour) {
    const Vector3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n(0.0f);
            n[axis] = sign;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vector3 du(0.0f), dv(0.0f);
            du[u] = half[u];
            dv[v] = half[v];
            // For a box from (0,0,0) to (2,4,6), axis 0 and sign +1 give c = (2,2,3), du = (0,2,0)
            // and dv = (0,0,3): the face at x = 2.
            const Vector3 c = centre + n * half[axis];
            const Vector3 p00 = c - du - dv, p10 = c + du - dv, p11 = c + du + dv, p01 = c - du + dv;
            // The corner order is the same for both signs, so Triangle must turn the faces of one
            // sign round.
            Triangle(p00, p10, p11, n, colour, colour, colour);
            Triangle(p11, p01, p00, n, colour, colour, colour);
        }
}

std::shared_ptr<Mesh> MeshBuilder::Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    // Vertices first, then the sub-mesh count: SetTriangles checks against both.
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colours));
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i)
        mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    return mesh;
}

}  // namespace engine
