#pragma once
// Whether a chunk's displayed (merged) mesh holds the faces of its per-face mesh, each face once. Quads of
// the sub-mesh drawn with the cell grid are rectangles in one plane whose cells are faces of one opaque
// kind, with the atlas tile of that kind as texture coordinate and, at every corner of every face, the
// occlusion that face has there (its colour without the cell's shade, which the renderer takes from the
// grid); those sub-meshes come first. Quads of the other sub-meshes are faces exactly as the per-face mesh
// has them, and in its order. A sub-mesh the renderer draws without the alpha test holds no leaves.
// The judge of the merged mesher's differential test and of the chunk mesh benchmark's output.
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "model/Palette.h"

namespace merged_coverage {

using engine::Vector3;

// A face of a cell: its outward axis and sign, the cell, and whether it is a lowered liquid face.
struct FaceId {
    int axis, sign, x, y, z;
    bool lowered;
    auto operator<=>(const FaceId&) const = default;
};

struct Face {
    int order;                                               // its place in the per-face mesh
    uint32_t first;                                          // its first vertex there
    std::vector<std::pair<Vector3, float>> cornerOcclusion;  // corner, occlusion there
};

inline int AxisOf(const Vector3& n) {
    return n.x != 0 ? 0 : n.y != 0 ? 1 : 2;
}

inline bool Lowered(const Vector3 (&corners)[4]) {
    for (const Vector3& c : corners)
        if (c.y != std::floor(c.y)) return true;
    return false;
}

// The cell on the back side of a face whose lowest corner is `lowest`.
inline Vector3i CellBehind(const Vector3& lowest, const Vector3& normal) {
    Vector3 p = glm::floor(lowest);
    if (normal.x > 0) p.x -= 1;
    if (normal.y > 0) p.y = std::floor(lowest.y - 0.5f);
    if (normal.z > 0) p.z -= 1;
    return {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z)};
}

// The value at `p` of a quad (corners c, triangles 0 1 2 and 2 3 0) interpolated as a renderer does: by the
// barycentric weights of the triangle holding it.
inline float Interpolated(const Vector3 (&c)[4], const float (&value)[4], const Vector3& p) {
    auto weights = [&](const Vector3& a, const Vector3& b, const Vector3& d) {
        const Vector3 v0 = b - a, v1 = d - a, v2 = p - a;
        const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
        const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1), den = d00 * d11 - d01 * d01;
        const float v = (d11 * d20 - d01 * d21) / den, w = (d00 * d21 - d01 * d20) / den;
        return Vector3(1 - v - w, v, w);
    };
    const Vector3 first = weights(c[0], c[1], c[2]);
    if (first.x >= -1e-5f && first.y >= -1e-5f && first.z >= -1e-5f)
        return first.x * value[0] + first.y * value[1] + first.z * value[2];
    const Vector3 second = weights(c[2], c[3], c[0]);
    return second.x * value[2] + second.y * value[3] + second.z * value[0];
}

inline FaceId IdOf(const Vector3 (&corners)[4], const Vector3& n) {
    const Vector3 lowest = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    const Vector3i cell = CellBehind(lowest, n);
    const int axis = AxisOf(n);
    return {axis, n[axis] > 0 ? 1 : -1, cell.x, cell.y, cell.z, Lowered(corners)};
}

inline std::map<FaceId, Face> FacesOf(const engine::Mesh& m) {
    std::map<FaceId, Face> faces;
    int order = 0;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& indices = m.GetTriangles(s);
        for (size_t q = 0; q + 5 < indices.size(); q += 6) {
            const uint32_t base = indices[q];
            Vector3 corners[4];
            Face face{order++, base, {}};
            for (int v = 0; v < 4; ++v) {
                corners[v] = m.vertices()[base + v];
                face.cornerOcclusion.push_back({corners[v], m.colors()[base + v].w});
            }
            faces[IdOf(corners, m.normals()[base])] = face;
        }
    }
    return faces;
}

// Whether the quad at `base` of `merged` is the face at `first` of `perFace`, corner for corner.
inline bool SameQuad(const engine::Mesh& merged, uint32_t base, const engine::Mesh& perFace, uint32_t first) {
    for (uint32_t v = 0; v < 4; ++v)
        if (merged.vertices()[base + v] != perFace.vertices()[first + v] ||
            merged.normals()[base + v] != perFace.normals()[first + v] ||
            merged.uv()[base + v] != perFace.uv()[first + v] ||
            merged.colors()[base + v] != perFace.colors()[first + v])
            return false;
    return true;
}

// The first problem found, or "" when the merged mesh holds the faces. Both meshes must be built.
inline std::string Problem(const BlockChunk& chunk) {
    const engine::Mesh& merged = *chunk.mesh();
    const engine::Mesh& perFace = *chunk.faceMesh();
    const auto* renderer = chunk.gameObject().GetComponent<engine::MeshRenderer>();
    std::map<FaceId, Face> faces = FacesOf(perFace);
    const Palette& palette = *Palette::Instance();
    std::ostringstream problem;
    bool cellsBefore = true;
    for (int s = 0; s < merged.subMeshCount(); ++s) {
        const bool cells = renderer && (renderer->cellGridSubMeshes >> s & 1u);
        const bool solid = renderer && (renderer->solidSubMeshes >> s & 1u);
        if (cells && (!cellsBefore || !renderer->cellGrid)) return "the cell grid on another sub-mesh";
        cellsBefore = cells;
        const auto& indices = merged.GetTriangles(s);
        if (indices.size() % 6) return "an index list that is not made of quads";
        int lastOrder = -1;
        for (size_t q = 0; q < indices.size(); q += 6) {
            const uint32_t base = indices[q];
            const uint32_t quad[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
            for (int i = 0; i < 6; ++i)
                if (indices[q + i] != quad[i]) return "a quad whose triangles are not 0 1 2, 2 3 0";
            Vector3 c[4];
            float occlusion[4];
            for (int v = 0; v < 4; ++v) {
                c[v] = merged.vertices()[base + v];
                occlusion[v] = merged.colors()[base + v].w;
            }
            const Vector3 n = merged.normals()[base];
            if (!cells) {
                // A face alone: the per-face mesh's, in its order.
                const auto it = faces.find(IdOf(c, n));
                if (it == faces.end()) return "a face alone that the per-face mesh does not have";
                const FaceId& id = it->first;
                if (solid && Palette::IsLeaves(chunk.ParentBlockMatrix->GetColorCode({id.x, id.y, id.z})))
                    return "a leaf face alone drawn without the alpha test";
                if (!SameQuad(merged, base, perFace, it->second.first)) return "a face alone changed";
                if (it->second.order < lastOrder) return "faces alone out of the per-face mesh's order";
                lastOrder = it->second.order;
                faces.erase(it);
                continue;
            }
            for (int v = 0; v < 4; ++v) {
                const engine::Color colour = merged.colors()[base + v];
                if (colour.x != colour.w || colour.y != colour.w || colour.z != colour.w)
                    return "a merged vertex colour that is not the occlusion alone";
                if (merged.normals()[base + v] != n || merged.uv()[base + v] != merged.uv()[base])
                    return "a quad whose corners differ in normal or tile";
            }
            const int axis = AxisOf(n), sign = n[axis] > 0 ? 1 : -1;
            const Vector3 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
            const Vector3 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
            if (lo[axis] != hi[axis]) return "a quad off its plane";
            const bool lowered = Lowered(c);
            const Vector3i first = CellBehind(lo, n);
            const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
            for (int i = 0; i < static_cast<int>(std::ceil(hi[u] - lo[u])); ++i)
                for (int j = 0; j < static_cast<int>(std::ceil(hi[v] - lo[v])); ++j) {
                    Vector3i cell = first;
                    cell[u] += i, cell[v] += j;
                    const auto it = faces.find({axis, sign, cell.x, cell.y, cell.z, lowered});
                    if (it == faces.end()) return "a merged quad over no face, at " + cell.ToString();
                    const ColorCode kind = chunk.ParentBlockMatrix->GetColorCode(cell);
                    if (Palette::IsTransparent(kind))
                        return "a transparent face merged, at " + cell.ToString();
                    if (solid && Palette::IsLeaves(kind))
                        return "a leaf face merged into a sub-mesh drawn without the alpha test, at " +
                               cell.ToString();
                    const auto slotAxis = static_cast<SignedAxis>(axis + (sign < 0 ? 3 : 0));
                    if (merged.uv()[base] != palette.MapUVCoordinates({0, 0}, kind, slotAxis))
                        return "another tile, at " + cell.ToString();
                    for (const auto& [corner, value] : it->second.cornerOcclusion)
                        if (std::abs(Interpolated(c, occlusion, corner) - value) > 1e-5f) {
                            problem << "occlusion " << Interpolated(c, occlusion, corner) << " instead of "
                                    << value << " at " << corner.x << " " << corner.y << " " << corner.z;
                            return problem.str();
                        }
                    faces.erase(it);
                }
        }
    }
    if (!faces.empty()) return std::to_string(faces.size()) + " faces left uncovered";
    if (merged.bounds().min != perFace.bounds().min || merged.bounds().max != perFace.bounds().max)
        return "other bounds";
    return "";
}

}  // namespace merged_coverage
