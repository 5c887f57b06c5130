/*
 * Walks the scene's object tree, turns each drawable sub-mesh into a DrawItem and sorts the result
 * for one camera. Collect resets the queue and starts a Collector at every root; Visit picks out
 * the components and recurses, and Add does the per-mesh work. Items outside the view are flagged,
 * not dropped. The items point into the scene's components, so the queue must be used before those
 * are changed or destroyed.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Scene.h"

namespace engine::render {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& model) {
    Bounds world;
    if (local.IsEmpty()) return world;
    // The three low bits of i choose min or max per axis: i = 5 (binary 101) takes max x, min y,
    // max z. All eight corners are needed because a rotation can make any of them the extreme one.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                             (i & 4) ? local.max.z : local.min.z);
        world.Encapsulate(Vector3(model * Vector4(corner, 1.0f)));
    }
    return world;
}

namespace {

// True when the box lies wholly outside one plane of the clip volume.
bool OutsideView(const Bounds& box, const Matrix4x4& viewProjection) {
    Vector4 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] =
            viewProjection * Vector4((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                     (i & 4) ? box.max.z : box.min.z, 1.0f);
    // A point is inside when -w <= x, y, z <= w. Comparing with w avoids a division that would go
    // wrong for corners behind the camera. The test errs towards visible: a box beyond an edge of
    // the volume, but not wholly outside any single plane, is kept.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            bool allOutside = true;
            for (const Vector4& c : corners)
                if (side * c[axis] <= c.w) {
                    allOutside = false;
                    break;
                }
            if (allOutside) return true;
        }
    return false;
}

struct Collector {
    const Camera& camera;
    RenderQueue& queue;
    Matrix4x4 viewProjection;
    Vector3 eye;

    void Visit(const GameObject& object) {
        // Returning here skips the children too, so an inactive parent hides its whole subtree. A
        // disabled renderer hides only its own object.
        if (!object.activeSelf()) return;
        const MeshRenderer* renderer = nullptr;
        const MeshFilter* filter = nullptr;
        for (auto& component : object.components()) {
            // The first enabled light in depth-first order wins, whatever its layer.
            if (!queue.light)
                if (auto* light = dynamic_cast<const Light*>(component.get()); light && light->enabled)
                    queue.light = light;
            if (!renderer) renderer = dynamic_cast<const MeshRenderer*>(component.get());
            if (!filter) filter = dynamic_cast<const MeshFilter*>(component.get());
        }
        if (renderer && filter && renderer->enabled && filter->mesh && filter->mesh->vertexCount() > 0 &&
            (camera.cullingMask >> (object.layer & 31) & 1u))
            Add(object, *renderer, filter->mesh);
        const Transform& transform = object.transform();
        for (int i = 0; i < transform.childCount(); ++i) Visit(transform.GetChild(i).gameObject());
    }

    void Add(const GameObject& object, const MeshRenderer& renderer, const std::shared_ptr<Mesh>& mesh) {
        const Matrix4x4 model = object.transform().localToWorldMatrix();
        const Bounds worldBounds = TransformBounds(mesh->bounds(), model);
        const bool visible = !OutsideView(worldBounds, viewProjection);
        const float distance = glm::length(worldBounds.Center() - eye);
        // A sub-mesh without a material slot is not drawn, and surplus materials are ignored.
        const int count = std::min(mesh->subMeshCount(), static_cast<int>(renderer.materials.size()));
        for (int s = 0; s < count; ++s) {
            const Material* material = renderer.materials[s].get();
            if (!material || mesh->GetTriangles(s).empty()) continue;
            DrawItem item;
            item.renderer = &renderer;
            item.mesh = &mesh;
            item.subMesh = s;
            item.material = material;
            item.model = model;
            item.worldBounds = worldBounds;
            item.transparent = material->transparent || material->renderQueue >= kTransparentQueue;
            // Lifts a transparent material with queue 2000 to 3000, so that blended items sort
            // after every opaque one.
            item.queue =
                item.transparent ? std::max(material->renderQueue, kTransparentQueue) : material->renderQueue;
            item.visible = visible;
            item.distance = distance;
            queue.items.push_back(item);
        }
    }
};

}  // namespace

void Collect(const Scene& scene, const Camera& camera, RenderQueue& queue) {
    queue.Clear();
    Collector collector{camera, queue, camera.projectionMatrix() * camera.worldToCameraMatrix(),
                        camera.transform().position()};
    for (auto& root : scene.rootObjects()) collector.Visit(*root);
    // Stable, so items that compare equal keep their scene order and do not swap from frame to
    // frame.
    std::stable_sort(queue.items.begin(), queue.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.transparent != b.transparent) return b.transparent;
        return a.transparent ? a.distance > b.distance : a.distance < b.distance;
    });
}

}  // namespace engine::render
