#pragma once
// A scene: the tree of objects it owns, the frame loop over their components, deferred destruction and
// instancing from named templates. All game code runs on the thread that calls RunFrame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Collider;
namespace SceneFile {
struct Options;
}

// Named object templates ("Block Chunk", ...), registered once per process by the code that owns them.
namespace Templates {
using Builder = std::function<void(GameObject&)>;
void Register(const std::string& name, Builder builder);
bool Has(std::string_view name);
}  // namespace Templates

class Scene {
  public:
    explicit Scene(std::string name = "Scene");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    // A new empty object under `parent` (nullptr: a root object).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A new object built by the named template; Awake runs for all its components once it is complete.
    // Throws std::runtime_error when no template has that name.
    GameObject& Instantiate(std::string_view templateName, Transform* parent = nullptr);
    // Marks the object and its descendants for removal at the end of the current frame. They still run
    // until then, but ray casts stop seeing them at once.
    void Destroy(GameObject& object);

    // Runs `build` with Awake held back: components added meanwhile wake together once it returns, after
    // every field was set (as a template or a scene file is built). Nests.
    void BuildWithAwakeHeld(const std::function<void()>& build);
    // The same in two halves, for a build spread over frames: Awake runs at the matching ReleaseAwake.
    void HoldAwake() { ++instantiating_; }
    void ReleaseAwake();
    // Moves a root object with everything below it into another scene (an object kept across scene
    // changes). Objects with a parent stay where they are.
    void MoveRootTo(GameObject& object, Scene& target);

    // One frame: advances engine::Time, then RunComponents. `deltaTime` is in seconds.
    void RunFrame(float deltaTime);
    // Start for components that have not started, then Update, then LateUpdate, then the removals
    // requested during the frame.
    void RunComponents();
    // Applies pending removals now (scene teardown, tests).
    void ProcessDestroyed();

    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
    // First object with that name anywhere in the tree, depth first; nullptr when there is none.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // First object, depth first in sibling order, for which `match` is true.
    GameObject* FindFirst(const std::function<bool(const GameObject&)>& match) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : roots_) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType() const {
        auto all = FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }

    // How the scene's file was read (its component registry, sprites, files), kept by the scene file
    // loader so that code can build more objects from scene text later; nullptr for a scene built in code.
    const SceneFile::Options* fileOptions() const { return fileOptions_.get(); }
    void SetFileOptions(std::shared_ptr<const SceneFile::Options> options) {
        fileOptions_ = std::move(options);
    }

    // Live colliders, for ray casts: a Collider registers as it wakes, and the destruction at the end of
    // the frame drops the dead ones all in one pass.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    void RegisterCollider(Collider* c);

  private:
    friend class GameObject;
    friend class Transform;
    void Attached(Component* component);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    void Reparent(GameObject& object, GameObject* newParent);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // every live component, in creation order
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Collider*> colliders_;
    int instantiating_ = 0;
    std::shared_ptr<const SceneFile::Options> fileOptions_;
};

}  // namespace engine
