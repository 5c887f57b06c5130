/*
 * Turns a Mesh into one interleaved vertex buffer and one 32-bit index buffer, and keeps them for
 * reuse. Get is the way in: it drops everything when the GL context has changed, finds the entry
 * for the mesh and calls Upload only if the copy is missing or out of date. Free deletes GL
 * objects, but only under the context that made them. EvictExpired has to be called from outside
 * from time to time, as Get never removes the entries of dead meshes.
 */
#include "engine/render/MeshCache.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/GL.h"

namespace engine::render {

using namespace gl;

namespace {

// One interleaved vertex; colours are 8-bit, as vertex colours are everywhere in this engine's meshes.
struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    uint8_t colour[4];
};

// Clamps first, then adds 0.5 so that the cast rounds to nearest instead of down: 0.5 gives 128,
// 1.0 gives 255, and 1.7 is also 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) Free(entry.gpu);
}

// When the context differs, the stored names may belong to other objects in the current one, so
// they are only forgotten.
void MeshCache::Free(GpuMesh& gpu) {
    if (context_ == contextId() && gpu.vertexArray) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    gpu = GpuMesh{};
}

const GpuMesh& MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (context_ != contextId()) {
        // A new context: the old objects are gone with the old one.
        entries_.clear();
        context_ = contextId();
    }
    // A new entry starts with an empty weak reference, which counts as expired and so leads to an
    // upload. When a new mesh sits at a dead one's address, the entry's GL objects are kept and
    // refilled. The returned reference survives later insertions, but not EvictExpired or a
    // context change.
    Entry& entry = entries_[mesh.get()];
    const bool stale = entry.mesh.expired() || entry.mesh.lock() != mesh;
    if (stale || entry.version != mesh->version() || entry.gpu.vertexArray == 0) {
        entry.mesh = mesh;
        entry.version = mesh->version();
        Upload(*mesh, entry.gpu);
        ++uploads_;
    }
    return entry.gpu;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        // The vertex array must be bound before the calls below, because it records the attribute
        // layout and the index buffer. Later uploads refill the same buffers, so the layout is set
        // only once.
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, colour)));
    } else {
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }

    // Attributes a mesh leaves out read as: normal up, texture coordinate 0, colour white.
    const size_t n = mesh.vertices().size();
    const bool hasNormals = mesh.normals().size() == n, hasUV = mesh.uv().size() == n;
    const bool hasColours = mesh.colors().size() == n;
    std::vector<Vertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        v.position = mesh.vertices()[i];
        v.normal = hasNormals ? mesh.normals()[i] : Vector3(0, 1, 0);
        v.uv = hasUV ? mesh.uv()[i] : Vector2(0.0f);
        const Color c = hasColours ? mesh.colors()[i] : Color(1.0f);
        v.colour[0] = ToByte(c.x);
        v.colour[1] = ToByte(c.y);
        v.colour[2] = ToByte(c.z);
        v.colour[3] = ToByte(c.w);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);

    gpu.subMeshes.clear();
    std::vector<uint32_t> indices;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        // Sub-meshes share one index buffer. Two of them with 6 and 3 indices get the ranges (0,
        // 6) and (6, 3).
        gpu.subMeshes.push_back(
            {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    // The element buffer binding belongs to the vertex array, which is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later element buffer binding cannot alter this vertex array.
    glBindVertexArray(0);
}

void MeshCache::EvictExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
