/*
 * Copies meshes into vertex and index buffers and hands out what a draw call needs: the vertex
 * array, the index type and the range of each sub-mesh. Get decides whether a copy is current; if
 * not, Upload chooses the vertex form by testing the values, and the index width by counting
 * vertices. Both vertex forms feed the same four attribute slots, so shaders need not know which
 * was chosen. The copies share one context number, checked before GL objects are reused or
 * deleted.
 */
#include "engine/render/MeshCache.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/packing.hpp>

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

// The same values where they fit: half-float position (with a pad) and texture coordinate, the normal
// as signed bytes (exact for axis normals: 127 reads as 1).
struct CompactVertex {
    // 8 + 4 + 4 + 4 = 20 bytes. The fourth position and normal components are padding that keeps
    // each attribute on a 4-byte boundary.
    uint16_t position[4];
    int8_t normal[4];
    uint16_t uv[2];
    uint8_t colour[4];
};

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. Values outside 0..1 are
// clamped first, since they would not fit.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// True when the trip to half and back changes nothing: 0.5 passes, 0.1 and 2049 do not, as a half
// holds 11 significant bits. NaN fails too, being unequal to itself.
bool FitsHalf(float v) {
    return glm::unpackHalf1x16(glm::packHalf1x16(v)) == v;
}

bool IsAxisComponent(float v) {
    return v == 0.0f || v == 1.0f || v == -1.0f;
}

// The attributes as the shaders read them, with the defaults of those a mesh leaves out: normal up,
// texture coordinate 0, colour white.
struct Attributes {
    const Mesh& mesh;
    // An attribute array counts as present when it has one value per vertex; any other length
    // gives the default.
    bool hasNormals = mesh.normals().size() == mesh.vertices().size();
    bool hasUV = mesh.uv().size() == mesh.vertices().size();
    bool hasColours = mesh.colors().size() == mesh.vertices().size();
    Vector3 normal(size_t i) const { return hasNormals ? mesh.normals()[i] : Vector3(0, 1, 0); }
    Vector2 uv(size_t i) const { return hasUV ? mesh.uv()[i] : Vector2(0.0f); }
    Color colour(size_t i) const { return hasColours ? mesh.colors()[i] : Color(1.0f); }

    // One vertex that does not fit sends the whole mesh to the full form, because the buffer has a
    // single layout. A mesh without vertices passes.
    bool FitCompact() const {
        for (size_t i = 0; i < mesh.vertices().size(); ++i) {
            const Vector3 &p = mesh.vertices()[i], n = normal(i);
            const Vector2 t = uv(i);
            if (!FitsHalf(p.x) || !FitsHalf(p.y) || !FitsHalf(p.z) || !FitsHalf(t.x) || !FitsHalf(t.y) ||
                !IsAxisComponent(n.x) || !IsAxisComponent(n.y) || !IsAxisComponent(n.z))
                return false;
        }
        return true;
    }
};

template <class V>
void PutColour(V& v, const Color& c) {
    v.colour[0] = ToByte(c.x);
    v.colour[1] = ToByte(c.y);
    v.colour[2] = ToByte(c.z);
    v.colour[3] = ToByte(c.w);
}

void UploadFull(const Attributes& a) {
    const size_t n = a.mesh.vertices().size();
    std::vector<Vertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        v.position = a.mesh.vertices()[i];
        v.normal = a.normal(i);
        v.uv = a.uv(i);
        PutColour(v, a.colour(i));
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Normalised: the shader sees byte 255 as 1.0, so both forms deliver colours in 0..1.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
}

void UploadCompact(const Attributes& a) {
    const size_t n = a.mesh.vertices().size();
    std::vector<CompactVertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        CompactVertex& v = vertices[i];
        const Vector3& p = a.mesh.vertices()[i];
        const Vector3 normal = a.normal(i);
        const Vector2 uv = a.uv(i);
        for (int c = 0; c < 3; ++c) {
            v.position[c] = glm::packHalf1x16(p[c]);
            v.normal[c] = static_cast<int8_t>(normal[c] * 127.0f);
        }
        v.position[3] = 0;
        v.normal[3] = 0;
        v.uv[0] = glm::packHalf1x16(uv.x);
        v.uv[1] = glm::packHalf1x16(uv.y);
        PutColour(v, a.colour(i));
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(CompactVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(CompactVertex));
    glVertexAttribPointer(0, 3, GL_HALF_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(CompactVertex, position)));
    glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(CompactVertex, normal)));
    glVertexAttribPointer(2, 2, GL_HALF_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(CompactVertex, uv)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(CompactVertex, colour)));
}

// Every sub-mesh's indices in one list of `Index`, and each one's range in it.
template <class Index>
void UploadIndices(const Mesh& mesh, GpuMesh& gpu) {
    size_t total = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) total += mesh.GetTriangles(s).size();
    std::vector<Index> indices;
    indices.reserve(total);
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        // Indices stay relative to the mesh's one vertex list, so just the start moves: sub-meshes
        // of 36 and 6 indices get the ranges {0, 36} and {36, 6}.
        gpu.subMeshes.push_back(
            {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(triangles.size())});
        for (uint32_t i : triangles) indices.push_back(static_cast<Index>(i));
    }
    gpu.indexType = sizeof(Index) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    gpu.indexSize = sizeof(Index);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(Index)),
                 indices.data(), GL_STATIC_DRAW);
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) Free(entry.gpu);
}

// Deletes the GL objects if they belong to the current context and resets the copy either way, so
// that a zero vertexArray marks it as not uploaded.
void MeshCache::Free(GpuMesh& gpu) {
    if (context_ == contextId() && gpu.vertexArray) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    gpu = GpuMesh{};
}

// The returned reference points into the map. It survives later insertions, but not the eviction
// of this entry or a change of context.
const GpuMesh& MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (context_ != contextId()) {
        // A new context: the old objects are gone with the old one.
        entries_.clear();
        context_ = contextId();
    }
    Entry& entry = entries_[mesh.get()];
    const bool stale = entry.mesh.expired() || entry.mesh.lock() != mesh;
    if (stale || entry.version != mesh->version() || entry.gpu.vertexArray == 0) {
        // Attributes released after an earlier upload have to be back before Upload reads them.
        // The rebuild also comes before the version is recorded, so a version it raises is the one
        // stored and does not cause another upload next time.
        if (mesh->drawnAttributesReleased() && mesh->rebuildDrawnAttributes)
            mesh->rebuildDrawnAttributes(*mesh);
        entry.mesh = mesh;
        entry.version = mesh->version();
        Upload(*mesh, entry.gpu);
        ++uploads_;
        if (mesh->rebuildDrawnAttributes) mesh->ReleaseDrawnAttributes();
    }
    return entry.gpu;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        // The enabled state is kept in the vertex array, so setting it once at creation is enough.
        for (unsigned attribute = 0; attribute < 4; ++attribute) glEnableVertexAttribArray(attribute);
    } else {
        glBindVertexArray(gpu.vertexArray);
    }
    // The layout is set again with the data: a mesh may move between the two forms.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const Attributes attributes{mesh};
    if (attributes.FitCompact())
        UploadCompact(attributes);
    else
        UploadFull(attributes);
    // The element buffer binding belongs to the vertex array, which is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // 65,536 vertices have indices up to 65,535, the largest 16-bit value.
    if (mesh.vertices().size() <= 65536)
        UploadIndices<uint16_t>(mesh, gpu);
    else
        UploadIndices<uint32_t>(mesh, gpu);
    // Unbound so that a later element buffer binding cannot change this vertex array.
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
