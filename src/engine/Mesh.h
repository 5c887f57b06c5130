#pragma once
// Triangle mesh: positions, normals, texture coordinates, RGBA colours and any number of sub-meshes of
// 32-bit indices (a chunk's worst case has 98,304 vertices). Every change bumps `version`, which is how
// renderers and colliders know their copies are stale.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Mesh {
  public:
    std::string name;

    void Clear();  // drops every vertex attribute and sub-mesh

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::vector<Vector3> v);  // also recomputes bounds
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty sub-meshes, shrinking drops the last ones.
    void SetSubMeshCount(int count);
    // Indices of sub-mesh `subMesh` (three per triangle); throws std::out_of_range for a bad index or an
    // index beyond the vertex list.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh);
    const std::vector<uint32_t>& GetTriangles(int subMesh) const { return subMeshes_.at(subMesh); }
    int triangleCount() const;

    // In-place refill for builders that rebuild a mesh often (chunk meshes): the buffers keep their
    // capacity between rebuilds. The builder must leave every index inside the vertex list and the
    // attribute lists either empty or as long as the vertex list; EndEdit bumps the version and takes the
    // bounds the builder knows, or recomputes them.
    struct Data {
        std::vector<Vector3>& vertices;
        std::vector<Vector3>& normals;
        std::vector<Vector2>& uv;
        std::vector<Color>& colors;
        std::vector<std::vector<uint32_t>>& subMeshes;
    };
    Data BeginEdit() {
        drawnAttributesReleased_ = false;
        return {vertices_, normals_, uv_, colors_, subMeshes_};
    }
    void EndEdit(const Bounds* knownBounds = nullptr);

    // Normals from the triangles, area-weighted and shared at shared vertices.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // A mesh that is only drawn and cast against (a chunk's) needs its normals, texture coordinates and
    // colours only until the renderer has its own copy. Where its owner sets this, the renderer drops them
    // after uploading, keeping positions and indices for colliders, and calls it to write them again before
    // it has to upload once more (a new GL context).
    std::function<void(Mesh&)> rebuildDrawnAttributes;
    // Frees the normals, texture coordinates and colours; the version stays, as the drawn copy is right.
    void ReleaseDrawnAttributes();
    bool drawnAttributesReleased() const { return drawnAttributesReleased_; }
    uint64_t version() const { return version_; }

  private:
    void Touch() {
        ++version_;
        drawnAttributesReleased_ = false;
    }
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = 0;
    bool drawnAttributesReleased_ = false;
};

}  // namespace engine
