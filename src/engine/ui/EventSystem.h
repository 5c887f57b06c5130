#pragma once
// Turns the frame's pointer input into UI events. The primary pointer (the first touch, or the mouse)
// goes to the topmost UI object under it that the pointer may hit: press and release on the same
// control is a click, movement after a press drags sliders and scroll views, and the wheel scrolls.
// Pressing a control selects it; pressing anywhere else clears the selection. It also answers whether
// a pointer is over the UI, and where a named control is on screen (for scripted input).
//
// Input is handled once per frame, in this component's Update or at the first question asked that
// frame, whichever comes first, so that other components see this frame's presses and selection.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class EventSystem : public Component {
  public:
    int pixelDragThreshold = 10;

    // The event system of the running scene (the last one created that still exists).
    static EventSystem* current();
    // Called as a UI object is destroyed, so that no event reaches it afterwards.
    static void ObjectDestroyed(GameObject& object);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Handles this frame's input if that has not happened yet.
    void Process();

    GameObject* currentSelectedGameObject();
    void SetSelectedGameObject(GameObject* object);

    // Whether the mouse (or the first touch, which moves it) is over a UI object the pointer may hit.
    bool IsPointerOverGameObject();
    // The same for the touch with that finger id; false when there is no such touch.
    bool IsPointerOverGameObject(int fingerId);
    // The topmost UI object the pointer would hit at a pixel.
    GameObject* RaycastAt(Vector2 pixel) const;

    // Pixel centre of the visible part of the first active control with that object name (objects with
    // a control are preferred over other UI objects), or nothing when there is none or it is hidden.
    std::optional<Vector2> FindControlCenter(std::string_view name) const;

  private:
    void Press(Vector2 position, int pointerId);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Scroll(Vector2 position, Vector2 delta);
    void UpdateHover(GameObject* over);
    void Forget(GameObject& object);

    int processedFrame_ = -1;
    bool pressed_ = false;
    bool pressFromTouch_ = false;
    bool lastPointerWasTouch_ = false;
    Vector2 lastTouchPosition_{0.0f};
    PointerEventData data_;
    std::vector<GameObject*> hovered_;  // the object under the pointer and its ancestors
    GameObject* selected_ = nullptr;
    bool selecting_ = false;
};

// The same look-up for a scene (the script runner uses it).
std::optional<Vector2> FindControlCenter(const Scene& scene, std::string_view name);
// The same for a scripted tap, which must reach the control: nothing when there is no such control;
// throws std::runtime_error saying why when there is one but a tap at its centre would not reach it
// (off the screen, not usable, or covered by other objects wherever it could be tapped). A control
// whose centre is covered is tapped at a point of it a tap does reach.
std::optional<Vector2> FindTappableControlCenter(const Scene& scene, std::string_view name);

struct TappableControl {
    std::string name;
    Rect onScreen;  // the part of the control on the screen, in pixels from the lower left
    Vector2 tap;    // a point of it that a tap reaches
};
// The active control of that name that a tap reaches now, or nothing (for page scripts, which look
// before they tap). A pattern ending in '*' takes the first such control, in the order of the scene's
// lists, whose name starts with the rest.
std::optional<TappableControl> FindTappableControl(const Scene& scene, std::string_view pattern);

}  // namespace engine::ui
