/*
 * Keeps the mesh's buffers, bounds and version in step. Setters take over the caller's vector and
 * end in Touch, which bumps the version. Triangles are checked against the vertices present at
 * that moment, so vertices have to be set first.
 */
#include "engine/Mesh.h"

#include <stdexcept>

namespace engine {

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = Bounds{};
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(count < 0 ? 0 : static_cast<size_t>(count));
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) throw std::out_of_range("Mesh sub-mesh index out of range");
    if (indices.size() % 3 != 0) throw std::out_of_range("Mesh index count is not a multiple of 3");
    // Checked before anything is stored, so a throw leaves the sub-mesh and the version as they
    // were. With 4 vertices, index 4 is refused.
    for (uint32_t i : indices)
        if (i >= vertices_.size()) throw std::out_of_range("Mesh index beyond the vertex list");
    subMeshes_[subMesh] = std::move(indices);
    Touch();
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : subMeshes_) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0.0f));
    for (auto& s : subMeshes_)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3 &a = vertices_[s[i]], &b = vertices_[s[i + 1]], &c = vertices_[s[i + 2]];
            // Left unnormalised: its length is twice the triangle's area, so a triangle of area 2
            // weighs four times one of area 0.5.
            const Vector3 face = glm::cross(b - a, c - a);
            n[s[i]] += face;
            n[s[i + 1]] += face;
            n[s[i + 2]] += face;
        }
    for (auto& v : n) {
        const float len = glm::length(v);
        // A vertex without triangles, or with only degenerate ones, has no sum to normalise and
        // gets straight up.
        v = len > 0 ? v / len : Vector3(0, 1, 0);
    }
    normals_ = std::move(n);
    Touch();
}

void Mesh::EndEdit(const Bounds* knownBounds) {
    if (knownBounds)
        bounds_ = *knownBounds;
    else
        RecalculateBounds();
    Touch();
}

void Mesh::ReleaseDrawnAttributes() {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Touch would reset the flag set below.
    std::vector<Vector3>().swap(normals_);
    std::vector<Vector2>().swap(uv_);
    std::vector<Color>().swap(colors_);
    drawnAttributesReleased_ = true;
}

void Mesh::RecalculateBounds() {
    // Starts from the inverted box, so without vertices the bounds stay empty.
    bounds_ = Bounds{};
    for (auto& v : vertices_) bounds_.Encapsulate(v);
}

}  // namespace engine
