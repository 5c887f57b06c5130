/*
 * Casts world-space rays against boxes and triangle meshes by moving the ray into the object's
 * local space, where the shape needs no transforming. The local direction stays unnormalised, so
 * one ray parameter serves both spaces and compares directly with the distance limit. Both shapes
 * share the slab test; a mesh applies it first to its whole bounds, then to the nodes of a tree
 * kept until the mesh or its version changes. Hit points come from the world ray, and normals are
 * carried back to world space.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
Transform& RaycastHit::transform() const {
    return collider->transform();
}

// A subclass with its own Awake has to call this one, or this registration is skipped.
void Collider::Awake() {
    gameObject().scene().RegisterCollider(this);
}

namespace {

// A world ray in an object's local space. The direction keeps the world length scale so that a local
// ray parameter is the world distance.
struct LocalRay {
    Ray ray;  // direction not normalised
    Matrix4x4 toWorld;
};

// The origin takes w = 1 so that translation applies, the direction w = 0 so that it does not.
// Under a scale of 2 along z, world direction (0, 0, 1) becomes (0, 0, 0.5): parameter 4 moves 2
// local units, which are 4 in the world.
LocalRay ToLocal(const Transform& t, const Ray& world) {
    LocalRay local;
    local.toWorld = t.localToWorldMatrix();
    const Matrix4x4 inv = glm::inverse(local.toWorld);
    local.ray.origin = Vector3(inv * Vector4(world.origin, 1.0f));
    local.ray.direction = Vector3(inv * Vector4(world.direction, 0.0f));
    return local;
}

// The inverse transpose keeps a normal perpendicular under uneven scale. With a scale of 2 along
// x, (1, 1, 0) becomes (0.5, 1, 0) before normalising, still at right angles to the stretched
// tangent (2, -1, 0).
Vector3 NormalToWorld(const Matrix4x4& toWorld, const Vector3& n) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    return glm::normalize(normalMatrix * n);
}

// Slab test on an unnormalised ray; returns the entry parameter or a negative value.
float SlabEntry(const Vector3& mn, const Vector3& mx, const Vector3& o, const Vector3& invDir, float tMax,
                int* entryAxis = nullptr) {
    // Starting at 0 makes an origin inside the box return 0 with entry axis -1, while a box behind
    // the ray misses. For a slab from -0.5 to 0.5, origin -3 and direction 1, the entry is 2.5, a
    // miss if tMax is 2.
    float tNear = 0.0f, tFar = tMax;
    int axisOfNear = -1;
    for (int a = 0; a < 3; ++a) {
        float t0 = (mn[a] - o[a]) * invDir[a], t1 = (mx[a] - o[a]) * invDir[a];
        if (std::isnan(t0) || std::isnan(t1)) {  // parallel and on a slab plane
            if (o[a] < mn[a] || o[a] > mx[a]) return -1.0f;
            continue;
        }
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) {
            tNear = t0;
            axisOfNear = a;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return -1.0f;
    }
    if (entryAxis) *entryAxis = axisOfNear;
    return tNear;
}

// A zero component becomes an infinity, which SlabEntry relies on: that axis then sets no limit
// when the origin lies between its planes and forces a miss when it lies outside.
Vector3 Inverse(const Vector3& d) {
    return Vector3(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
}

}  // namespace

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const LocalRay local = ToLocal(transform(), ray);
    const Vector3 half = size * 0.5f;
    int axis = -1;
    const float t = SlabEntry(center - half, center + half, local.ray.origin, Inverse(local.ray.direction),
                              maxDistance, &axis);
    if (t <= 0.0f || axis < 0) return std::nullopt;  // a miss, or a ray starting inside
    Vector3 n(0.0f);
    // The entry face looks against the ray: travelling towards +z enters through the -z face.
    n[axis] = local.ray.direction[axis] > 0 ? -1.0f : 1.0f;
    RaycastHit hit;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = NormalToWorld(local.toWorld, n);
    hit.collider = const_cast<BoxCollider*>(this);
    return hit;
}

// Bounding-volume tree over a mesh's triangles, in the mesh's own space.
struct MeshCollider::Tree {
    struct Node {
        Vector3 min, max;
        uint32_t first, count;  // leaf: triangle range; inner: count 0, children at first, first + 1
    };
    uint64_t version = ~0ull;
    // Null until the first Build, so a fresh tree cannot match the collider's mesh and gets built.
    const Mesh* mesh = nullptr;
    std::vector<std::array<Vector3, 3>> triangles;
    std::vector<int> triangleIds;  // original triangle index of each slot
    std::vector<Node> nodes;

    void Build(const Mesh& m) {
        mesh = &m;
        version = m.version();
        triangles.clear();
        triangleIds.clear();
        nodes.clear();
        const auto& v = m.vertices();
        int id = 0;
        for (int s = 0; s < m.subMeshCount(); ++s) {
            const auto& idx = m.GetTriangles(s);
            // Ids run on across sub-meshes: after a first one of 12 triangles, the second starts
            // at 12. Indices left over after the last full triple are ignored.
            for (size_t i = 0; i + 2 < idx.size(); i += 3, ++id) {
                triangles.push_back({v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]});
                triangleIds.push_back(id);
            }
        }
        if (triangles.empty()) return;
        std::vector<uint32_t> order(triangles.size());
        std::iota(order.begin(), order.end(), 0u);
        std::vector<Vector3> centroids(triangles.size());
        for (size_t i = 0; i < triangles.size(); ++i)
            centroids[i] = (triangles[i][0] + triangles[i][1] + triangles[i][2]) / 3.0f;
        nodes.reserve(2 * triangles.size() / kLeafSize + 1);
        nodes.push_back({});
        BuildNode(0, order, centroids, 0, static_cast<uint32_t>(order.size()));
        // Reorder triangles to match the leaves.
        std::vector<std::array<Vector3, 3>> sorted(triangles.size());
        std::vector<int> sortedIds(triangles.size());
        // Leaves hold ranges of `order`, so moving the triangles lets a leaf index them directly.
        // The ids move along, so that a slot still leads back to the mesh's own numbering.
        for (size_t i = 0; i < order.size(); ++i) {
            sorted[i] = triangles[order[i]];
            sortedIds[i] = triangleIds[order[i]];
        }
        triangles = std::move(sorted);
        triangleIds = std::move(sortedIds);
    }

    static constexpr uint32_t kLeafSize = 4;

    void BuildNode(size_t nodeIndex, std::vector<uint32_t>& order, const std::vector<Vector3>& centroids,
                   uint32_t begin, uint32_t end) {
        Vector3 mn(std::numeric_limits<float>::max()), mx(std::numeric_limits<float>::lowest());
        Vector3 cmn = mn, cmx = mx;
        for (uint32_t i = begin; i < end; ++i) {
            for (auto& p : triangles[order[i]]) {
                mn = glm::min(mn, p);
                mx = glm::max(mx, p);
            }
            cmn = glm::min(cmn, centroids[order[i]]);
            cmx = glm::max(cmx, centroids[order[i]]);
        }
        nodes[nodeIndex].min = mn;
        nodes[nodeIndex].max = mx;
        if (end - begin <= kLeafSize) {
            nodes[nodeIndex].first = begin;
            nodes[nodeIndex].count = end - begin;
            return;
        }
        const Vector3 extent = cmx - cmn;
        const int axis = extent.x > extent.y && extent.x > extent.z ? 0 : extent.y > extent.z ? 1 : 2;
        // Splitting by count leaves neither half empty, even when all centroids coincide, so the
        // recursion ends. Ten triangles split 5 and 5, then each five into leaves of 2 and 3.
        const uint32_t mid = begin + (end - begin) / 2;
        std::nth_element(order.begin() + begin, order.begin() + mid, order.begin() + end,
                         [&](uint32_t a, uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
        // Siblings are added together because an inner node stores just the left index. Nodes are
        // addressed by index throughout, as growing the vector may move them.
        const uint32_t left = static_cast<uint32_t>(nodes.size());
        nodes.push_back({});
        nodes.push_back({});
        nodes[nodeIndex].first = left;
        nodes[nodeIndex].count = 0;
        BuildNode(left, order, centroids, begin, mid);
        BuildNode(left + 1, order, centroids, mid, end);
    }

    // Möller-Trumbore, front faces only (counter-clockwise seen from the outward normal side).
    static bool HitTriangle(const std::array<Vector3, 3>& t, const Ray& r, float maxT, float& outT) {
        const Vector3 e1 = t[1] - t[0], e2 = t[2] - t[0];
        const Vector3 p = glm::cross(r.direction, e2);
        // Positive when the ray runs against the triangle's normal. u and v below are still
        // multiplied by det, so their bounds are too, and the division waits until both pass.
        const float det = glm::dot(e1, p);
        if (det < 1e-12f) return false;  // back face or parallel
        // A small tolerance on the barycentric bounds: a ray through the edge two triangles share must
        // not slip between them through rounding.
        const float tolerance = det * 1e-5f;
        const Vector3 s = r.origin - t[0];
        const float u = glm::dot(s, p);
        if (u < -tolerance || u > det + tolerance) return false;
        const Vector3 q = glm::cross(s, e1);
        const float v = glm::dot(r.direction, q);
        if (v < -tolerance || u + v > det + tolerance) return false;
        const float tt = glm::dot(e2, q) / det;
        if (tt < 0.0f || tt > maxT) return false;
        outT = tt;
        return true;
    }

    // Nearest triangle slot hit by the local ray, or -1.
    int Cast(const Ray& r, float maxT, float& outT) const {
        if (nodes.empty()) return -1;
        const Vector3 invDir = Inverse(r.direction);
        int best = -1;
        float bestT = maxT;
        // Each inner node replaces itself with two children, so the stack grows by one per level,
        // and halving keeps the depth near log2 of the triangle count.
        uint32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = nodes[stack[--top]];
            if (SlabEntry(n.min, n.max, r.origin, invDir, bestT) < 0.0f) continue;
            if (n.count > 0) {
                for (uint32_t i = n.first; i < n.first + n.count; ++i) {
                    float t;
                    // Passing bestT as the limit means a later hit cannot be farther, and the
                    // shrinking value also prunes boxes that begin beyond it.
                    if (HitTriangle(triangles[i], r, bestT, t)) {
                        bestT = t;
                        best = static_cast<int>(i);
                    }
                }
            } else if (top + 2 <= 64) {
                stack[top++] = n.first;
                stack[top++] = n.first + 1;
            }
        }
        outT = bestT;
        return best;
    }
};

// Defined here because destroying the unique_ptr needs the complete Tree type.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    tree_.reset();
}

std::optional<RaycastHit> MeshCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (!mesh_ || mesh_->vertexCount() == 0) return std::nullopt;
    const LocalRay local = ToLocal(transform(), ray);
    const Bounds& b = mesh_->bounds();
    if (SlabEntry(b.min, b.max, local.ray.origin, Inverse(local.ray.direction), maxDistance) < 0.0f)
        return std::nullopt;
    if (!tree_) tree_ = std::make_unique<Tree>();
    if (tree_->version != mesh_->version() || tree_->mesh != mesh_.get()) tree_->Build(*mesh_);
    float t = 0.0f;
    const int slot = tree_->Cast(local.ray, maxDistance, t);
    if (slot < 0) return std::nullopt;
    const auto& tri = tree_->triangles[slot];
    RaycastHit hit;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = NormalToWorld(local.toWorld, glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
    hit.collider = const_cast<MeshCollider*>(this);
    hit.triangleIndex = tree_->triangleIds[slot];
    return hit;
}

}  // namespace engine
