/*
 * Stores local values only and works out world values on demand by recursing up the parent_ chain,
 * so moving a parent needs no update of its children. The world setters run the other way and
 * convert into the parent's space. Parent changes go through the owner's Scene, and sibling order
 * is held in two lists that must agree: the Scene's owning list and the parent's children_.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // World values must be taken before Reparent, since they are computed through parent_.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    owner_->scene().Reparent(*owner_, newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // From here parent_ is the new parent. Scales divide per component: a world scale of 6
        // under a parent scale of 2 gives a local scale of 3.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        localScale = worldScale / parentScale;
    }
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = owner_->scene().SiblingsOf(*owner_);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = owner_->scene().SiblingsOf(*owner_);
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Erasing first makes `to` the final index: moving A from 0 to 2 in A B C D leaves B C D, then
    // B C A D.
    auto move = [&](auto& list) {
        auto item = std::move(list[from]);
        list.erase(list.begin() + from);
        list.insert(list.begin() + to, std::move(item));
    };
    move(siblings);
    // The parent's child list repeats the same move; a root object has no such list.
    if (parent_) move(parent_->children_);
}

// An empty path returns this transform. At each level the first child with the name is taken, with
// no return to a later one of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(Matrix4x4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    // Solves world = parent * local for local.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vector3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Euler(degrees));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::Rotate(const Vector3& axis, float degrees) {
    // The turn multiplies on the left, which makes the axis a world axis.
    SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = AngleAxis(degrees, axis);
    // Turns the offset from the point: at x = 3, half a turn about a vertical axis through x = 1
    // takes the offset 2 to -2 and the object to x = -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

}  // namespace engine
