#pragma once
// GPU copies of meshes: one vertex array per Mesh, uploaded again only when the mesh's version changes.
// Entries are keyed by the Mesh's address and hold a weak reference, so a mesh that is gone (or a new
// one at the same address) is never mistaken for its predecessor. A mesh whose values fit half floats
// exactly, with axis normals (block faces), is stored in 20 bytes a vertex instead of 36, and one of at
// most 65,536 vertices with 16-bit indices: the same picture in less memory, which a software rasterizer
// shares with the application.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Mesh.h"

namespace engine::render {

struct GpuMesh {
    struct Range {
        uint32_t first = 0;  // offset into the index buffer, in indices
        uint32_t count = 0;
    };
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
    uint32_t indexSize = 4;  // bytes per index
    std::vector<Range> subMeshes;
};

class MeshCache {
  public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    // The GPU copy of `mesh`, uploading it first when it is new or changed.
    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void EvictExpired();
    uint64_t uploads() const { return uploads_; }
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        GpuMesh gpu;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void Free(GpuMesh& gpu);
    std::unordered_map<const Mesh*, Entry> entries_;
    uint64_t uploads_ = 0;
    uint64_t context_ = 0;
};

}  // namespace engine::render
