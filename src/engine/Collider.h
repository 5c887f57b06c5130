#pragma once
// Colliders answer ray casts. Every live collider is known to its scene (see Physics for casts over
// all of them). Rays hit front faces only, as the game engines our tools were designed for do.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // world space, unit length
    float distance = 0.0f;
    Collider* collider = nullptr;
    int triangleIndex = -1;  // over all sub-meshes in order; -1 for boxes
    GameObject& gameObject() const;
    Transform& transform() const;
};

class Collider : public Component {
  public:
    void Awake() override;
    // Nearest hit of a world-space ray within `maxDistance`.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
};

class BoxCollider : public Collider {
  public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
};

// A collider shaped by a mesh. The collision structure (a bounding-volume tree over the triangles) is
// built lazily on the first cast that reaches the mesh's bounds after the mesh changed, so rebuilding a
// mesh many times costs nothing here until something casts at it.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;

  private:
    struct Tree;
    std::shared_ptr<Mesh> mesh_;
    mutable std::unique_ptr<Tree> tree_;
};

}  // namespace engine
