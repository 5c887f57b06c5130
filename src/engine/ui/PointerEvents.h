#pragma once
// What the event system tells the UI's components about the pointer, and how it finds them: a
// component takes part by implementing one of the handler interfaces below; an event goes to the
// object under the pointer or the nearest ancestor with a handler for it. Events travel through UI
// objects only (those with a RectTransform), which tell the event system when they are destroyed.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = -1;  // the finger id of a touch, -1 for the mouse
    Vector2 position{0.0f};
    Vector2 delta{0.0f};  // movement since the last event
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};
    GameObject* pointerCurrentRaycast = nullptr;  // topmost UI object under the pointer
    GameObject* pointerPress = nullptr;           // the object that took the press
    GameObject* pointerDrag = nullptr;            // the object that takes drags
    bool dragging = false;
    bool useDragThreshold = true;  // a drag starts only after the pointer moved that far
    bool eligibleForClick = false;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Press and release on the same object.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent on press to the object that would take a drag, before any movement.
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The mouse wheel over the object.
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// `object` and its ancestors, up to the last UI object.
inline std::vector<GameObject*> UiSelfAndAncestors(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o && o->GetComponent<RectTransform>();
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        chain.push_back(o);
    return chain;
}

// The first UI object from `start` upward that has an enabled component implementing H.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o : UiSelfAndAncestors(start))
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Calls `call` on every enabled component of `target` implementing H; false when there was none.
template <class H, class Call>
bool Execute(GameObject* target, Call call) {
    if (!target) return false;
    bool handled = false;
    // A handler may add components; walk a snapshot.
    std::vector<H*> handlers;
    for (auto& c : target->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
    for (H* h : handlers) {
        call(*h);
        handled = true;
    }
    return handled;
}

// Execute on the first object from `start` upward that handles H; returns that object.
template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
    GameObject* target = GetEventHandler<H>(start);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace engine::ui
