/*
 * Keeps a tree in which each parent owns its children, beside flat lists of raw component and
 * collider pointers that drive the frame and the ray casts. CreateGameObject grows the tree;
 * Attached lists a component and wakes it at once, or after the build in progress. RunComponents
 * starts and updates the listed components, then ProcessDestroyed removes what Destroy has marked.
 * The flat lists keep nothing alive, so an object's entries must leave them before the object is
 * freed.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_set>

#include "engine/Collider.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

namespace Templates {
namespace {
std::map<std::string, Builder, std::less<>>& Registry() {
    static std::map<std::string, Builder, std::less<>> registry;
    return registry;
}
}  // namespace
void Register(const std::string& name, Builder builder) {
    Registry()[name] = std::move(builder);
}
bool Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}
const Builder* Get(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}
}  // namespace Templates

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Destroy only marks, so roots_ does not change under this loop; ProcessDestroyed then calls
    // OnDestroy while the scene's lists still exist.
    for (auto& root : roots_) Destroy(*root);
    ProcessDestroyed();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        // A child is linked twice, by a raw pointer between transforms and by the owning pointer
        // in the parent object. Both must change together, as they do in Reparent and
        // ProcessDestroyed.
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        parent->gameObject().children_.push_back(std::move(object));
        ref.layer = parent->gameObject().layer;
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

GameObject& Scene::Instantiate(std::string_view templateName, Transform* parent) {
    const Templates::Builder* builder = Templates::Get(templateName);
    if (!builder) throw std::runtime_error("No object template named \"" + std::string(templateName) + "\"");
    GameObject* object = nullptr;
    BuildWithAwakeHeld([&] {
        object = &CreateGameObject(std::string(templateName), parent);
        (*builder)(*object);
    });
    return *object;
}

void Scene::BuildWithAwakeHeld(const std::function<void()>& build) {
    HoldAwake();
    try {
        build();
    } catch (...) {
        // Without this a build that throws would leave the count raised, and components added
        // later would never wake.
        --instantiating_;
        throw;
    }
    ReleaseAwake();
}

void Scene::ReleaseAwake() {
    if (--instantiating_ > 0) return;
    // Only the outermost release gets here: with two holds open, the first call lowers the count
    // to 1 and returns. The list is moved out first, so an Awake that adds components or starts
    // another build does not disturb the loop.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : pending) c->Awake();
}

void Scene::MoveRootTo(GameObject& object, Scene& target) {
    if (&target == this || object.transform_.parent_) return;
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& ptr) { return ptr.get() == &object; });
    if (it == roots_.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    // Moving the owning pointer is not enough, since the flat lists would still point here; the
    // components of the whole subtree are gathered so that their entries can follow.
    std::unordered_set<Component*> moving;
    std::function<void(GameObject&)> adopt = [&](GameObject& o) {
        o.scene_ = &target;
        for (auto& c : o.components_) moving.insert(c.get());
        for (auto& child : o.children_) adopt(*child);
    };
    adopt(object);
    // Keep each list's order: the components keep running in the order they were made.
    auto take = [&](auto& from, auto& to, auto key) {
        for (auto& item : from)
            if (moving.count(key(item))) to.push_back(item);
        std::erase_if(from, [&](auto& item) { return moving.count(key(item)) > 0; });
    };
    take(components_, target.components_, [](Component* c) { return c; });
    take(pendingAwake_, target.pendingAwake_, [](Component* c) { return c; });
    take(colliders_, target.colliders_, [](Collider* c) { return static_cast<Component*>(c); });
    target.roots_.push_back(std::move(owned));
}

void Scene::Attached(Component* component) {
    components_.push_back(component);
    if (instantiating_ > 0)
        pendingAwake_.push_back(component);
    else
        component->Awake();
}

void Scene::Destroy(GameObject& object) {
    // A child whose parent was destroyed first is already marked and is not queued again. Child
    // first and parent second does queue both, which ProcessDestroyed sorts out.
    if (object.destroyed_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyed_ = true;
        for (auto& child : o.children_) mark(*child);
    };
    mark(object);
    pendingDestroy_.push_back(&object);
}

void Scene::RunFrame(float deltaTime) {
    Time::Advance(deltaTime);
    RunComponents();
}

void Scene::RunComponents() {
    // The loops run over a copy because Start and Update may add components, which could
    // reallocate the list. Those additions get their Start in the next frame at the earliest.
    const std::vector<Component*> snapshot = components_;
    // Objects marked for removal still run this frame; they go at its end.
    auto live = [](Component* c) { return c->isActiveAndEnabled(); };
    for (Component* c : snapshot)
        if (!c->started_ && live(c)) {
            c->started_ = true;
            c->Start();
        }
    // A component first enabled during this loop has not started yet, so it is passed over here
    // and in LateUpdate until a later frame starts it.
    for (Component* c : snapshot)
        if (c->started_ && live(c)) c->Update();
    for (Component* c : snapshot)
        if (c->started_ && live(c)) c->LateUpdate();
    ProcessDestroyed();
}

void Scene::ProcessDestroyed() {
    // An OnDestroy may destroy further objects; they form a new batch, and the loop goes on until
    // none is left.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        std::unordered_set<Component*> dead;
        std::function<void(GameObject&)> collect = [&](GameObject& o) {
            for (auto& c : o.components_) dead.insert(c.get());
            for (auto& child : o.children_) collect(*child);
        };
        // A batch may hold an object and one of its descendants; only detach the topmost. Sets, not
        // searches: clearing a creation destroys thousands of siblings in one batch.
        const std::unordered_set<GameObject*> inBatch(batch.begin(), batch.end());
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            bool underAnother = false;
            // With A and its grandchild B in one batch, the climb from B reaches A, so only A is
            // kept: freeing A frees B too.
            for (Transform* t = o->transform_.parent_; t && !underAnother; t = t->parent_)
                underAnother = inBatch.count(&t->gameObject()) > 0;
            if (!underAnother) tops.push_back(o);
        }
        for (GameObject* o : tops) collect(*o);
        for (Component* c : components_)
            if (dead.count(c)) {
                // Routines end before OnDestroy, and both happen while the whole batch is still in
                // memory; the owning pointers are erased only further down.
                Routines::StopOwnedBy(c);
                c->OnDestroy();
            }
        std::erase_if(components_, [&](Component* c) { return dead.count(c) > 0; });
        std::erase_if(pendingAwake_, [&](Component* c) { return dead.count(c) > 0; });
        std::erase_if(colliders_, [&](Collider* c) { return dead.count(static_cast<Component*>(c)) > 0; });
        // One pass over each parent's children (or the roots) takes all of its detached ones out.
        const std::unordered_set<GameObject*> detached(tops.begin(), tops.end());
        std::vector<Transform*> parents;  // in the order of the batch, so objects always go in one order
        std::unordered_set<Transform*> seen;
        bool fromRoots = false;
        for (GameObject* o : tops) {
            if (Transform* p = o->transform_.parent_) {
                // Each parent is entered once: 1000 destroyed siblings cost one pass over their
                // parent's children instead of 1000.
                if (seen.insert(p).second) parents.push_back(p);
            } else {
                fromRoots = true;
            }
        }
        for (Transform* p : parents) {
            // Transform links go first because the test reads the object behind each one, and the
            // next erase frees those objects.
            std::erase_if(p->children_, [&](Transform* t) { return detached.count(&t->gameObject()) > 0; });
            std::erase_if(p->gameObject().children_,
                          [&](auto& ptr) { return detached.count(ptr.get()) > 0; });
        }
        if (fromRoots) std::erase_if(roots_, [&](auto& ptr) { return detached.count(ptr.get()) > 0; });
    }
}

GameObject* Scene::FindFirst(const std::function<bool(const GameObject&)>& match) const {
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        // Only the match decides, so inactive objects and those marked for removal are found too,
        // until ProcessDestroyed takes them out.
        if (match(o)) return &o;
        for (auto& child : o.children_)
            if (auto* hit = search(*child)) return hit;
        return nullptr;
    };
    for (auto& root : roots_)
        if (auto* hit = search(*root)) return hit;
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    return FindFirst([&](const GameObject& o) { return o.name == name; });
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    return FindFirst([&](const GameObject& o) { return o.tag == tag; });
}

void Scene::RegisterCollider(Collider* c) {
    colliders_.push_back(c);
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object) {
    Transform* p = object.transform_.parent_;
    return p ? p->gameObject().children_ : roots_;
}

void Scene::Reparent(GameObject& object, GameObject* newParent) {
    auto& from = SiblingsOf(object);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& ptr) { return ptr.get() == &object; });
    // Holds the object while it is in neither list, so that erasing its old slot does not destroy
    // it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    // The old parent is reached through parent_, so its link must be cut before parent_ is
    // overwritten.
    if (Transform* p = object.transform_.parent_) std::erase(p->children_, &object.transform_);
    object.transform_.parent_ = newParent ? &newParent->transform_ : nullptr;
    if (newParent) {
        newParent->transform_.children_.push_back(&object.transform_);
        newParent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
}

}  // namespace engine
