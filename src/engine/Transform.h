#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the parent/child links.
// The children themselves are owned by their GameObject; a Transform is a view on that tree.
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition{0.0f};
    Quaternion localRotation = kIdentityRotation;
    Vector3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    // Moves the object under `newParent` (nullptr: to the scene root). With `worldPositionStays` the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(index); }
    // The place among its siblings (the order layouts and drawing follow); a root object's among the
    // roots. Moving puts it at `index` (clamped), the others keeping their order.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by path of child names ("Showcase/Ground"); nullptr when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    void Rotate(const Vector3& axis, float degrees);  // about a world axis through the object
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;  // in sibling order; owned through GameObject
};

}  // namespace engine
