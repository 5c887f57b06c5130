#pragma once
// What one camera draws: every sub-mesh of the active, enabled mesh renderers on layers the camera sees,
// with its material, in drawing order. Plain data; no GL here.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/MeshRenderer.h"

namespace engine {
class Camera;
class Light;
class Scene;
}  // namespace engine

namespace engine::render {

// Render queues at and above this one are drawn blended, after the opaque ones.
constexpr int kTransparentQueue = 3000;

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const std::shared_ptr<Mesh>* mesh = nullptr;  // the renderer's MeshFilter holds it
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model{1.0f};
    Bounds worldBounds;
    int queue = 2000;
    bool transparent = false;
    bool visible = true;    // inside the camera's view volume
    float distance = 0.0f;  // from the camera to the centre of worldBounds
};

struct RenderQueue {
    std::vector<DrawItem> items;   // visible or not: hidden ones may still cast shadows
    const Light* light = nullptr;  // the first active, enabled light of the scene
    void Clear() {
        items.clear();
        light = nullptr;
    }
};

// Fills `queue` from the camera's scene and sorts it: by render queue, opaque items near to far,
// transparent ones far to near.
void Collect(const Scene& scene, const Camera& camera, RenderQueue& queue);

// The world-space box around a local box under `model`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& model);

}  // namespace engine::render
