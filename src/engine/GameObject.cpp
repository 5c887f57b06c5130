/*
 * Implements the parts of components and objects that need the owner, its ancestors or the scene.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled && gameObject_->activeInHierarchy();
}

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

// Walks up to the root: one inactive ancestor makes the object inactive.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Owner and storage are set before the scene receives the non-owning pointer.
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    scene_->Attached(raw);
}

}  // namespace engine
