#pragma once
// Base of every behaviour attached to a scene object. The scene calls Awake when the component is
// created (after the whole template it belongs to exists), Start before its first frame, Update and
// LateUpdate once per frame while its object is active and it is enabled, and OnDestroy when its object
// is removed at the end of a frame.
namespace engine {

class GameObject;
class Transform;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled = true;
    bool started() const { return started_; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;  // the owner; set before Awake
    bool started_ = false;
};

}  // namespace engine
