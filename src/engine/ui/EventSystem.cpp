/*
 * Turns polled mouse and touch state into UI callbacks, and finds where a scripted tap reaches a
 * named control. Process runs once per frame and picks Press, Move, Release, Scroll or a plain
 * hover update; these share data_, the event record handed to handlers, along with hovered_ and
 * selected_. The selection and pointer-over queries call Process first, so they see this frame's
 * input. Objects are held as raw pointers, so ObjectDestroyed has to be called when one goes away.
 * The look-up functions take a scene and leave the event systems' state alone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {
// Every live event system (a scene being replaced still has its own); the last one made is current.
std::vector<EventSystem*>& All() {
    static std::vector<EventSystem*> all;
    return all;
}

bool Contains(const std::vector<GameObject*>& v, GameObject* o) {
    return std::find(v.begin(), v.end(), o) != v.end();
}

const Touch* FindTouch(int fingerId) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// The part of a rectangle that the masks above it leave visible.
std::optional<Rect> VisibleRect(const RectTransform& rect) {
    // Starts with the whole rectangle and narrows it by each enabled mask above: a control
    // spanning x 0 to 100 under a mask spanning 40 to 200 keeps 40 to 100. An empty intersection
    // ends the walk. A mask on the object itself is not applied, because the walk starts at the
    // parent.
    std::optional<Rect> visible = rect.pixelRect();
    for (const Transform* t = rect.transform().parent(); t && visible; t = t->parent()) {
        const GameObject& o = t->gameObject();
        const auto* mask = o.GetComponent<Mask>();
        const auto* maskRect = o.GetComponent<RectTransform>();
        if (mask && mask->enabled && maskRect) visible = Intersect(*visible, maskRect->pixelRect());
    }
    return visible;
}

bool UnderCanvas(const RectTransform& rect) {
    return rect.canvas() != nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    return All().empty() ? nullptr : All().back();
}

void EventSystem::ObjectDestroyed(GameObject& object) {
    // Each system is told, not just the current one, since any of them may hold a pointer to the
    // object.
    for (EventSystem* es : All()) es->Forget(object);
}

void EventSystem::Awake() {
    All().push_back(this);
}

void EventSystem::OnDestroy() {
    // If this was the current system, the one created before it becomes current again.
    std::erase(All(), this);
}

void EventSystem::Forget(GameObject& o) {
    if (selected_ == &o) selected_ = nullptr;
    if (data_.pointerPress == &o) data_.pointerPress = nullptr;
    // The drag stops without OnEndDrag, as the object that would receive it is going away.
    if (data_.pointerDrag == &o) {
        data_.pointerDrag = nullptr;
        data_.dragging = false;
    }
    if (data_.pointerCurrentRaycast == &o) data_.pointerCurrentRaycast = nullptr;
    std::erase(hovered_, &o);
}

void EventSystem::Update() {
    Process();
}

GameObject* EventSystem::RaycastAt(Vector2 pixel) const {
    return RaycastTopmost(CollectGraphics(gameObject().scene()), pixel);
}

void EventSystem::Process() {
    if (!isActiveAndEnabled() || processedFrame_ == Time::frameCount()) return;
    // Marked before any event goes out: a handler that asks for the selection re-enters Process,
    // which then returns at once instead of handling the same input twice.
    processedFrame_ = Time::frameCount();
    // Raycasts below need this frame's rectangles.
    RunLayout(gameObject().scene());

    if (pressed_ && pressFromTouch_) {
        const Touch* t = FindTouch(data_.pointerId);
        // The finger is gone without a final phase having been seen, so the press ends at its last
        // known position instead of staying held.
        if (!t) {
            Release(data_.position);
        } else if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            Release(t->position);
        } else if (t->position != data_.position) {
            Move(t->position);
        }
    } else if (!pressed_ && Input::touchCount() > 0) {
        const Touch& first = Input::GetTouch(0);
        // A finger that was already down while another one held the press is past Began, so it
        // does not start a press of its own when the first lifts.
        if (first.phase == TouchPhase::Began) {
            Press(first.position, first.fingerId);
            pressFromTouch_ = true;
        }
    } else if (Input::mousePresent() && Input::touchCount() == 0) {
        const Vector2 mouse = Input::mousePosition();
        // The mouse left where the last touch was only if it really moved: a touch screen has no hover.
        const bool hovering = !lastPointerWasTouch_ || mouse != lastTouchPosition_;
        if (hovering) lastPointerWasTouch_ = false;
        if (!pressed_ && Input::GetMouseButtonDown(0)) {
            Press(mouse, -1);
            pressFromTouch_ = false;
        } else if (pressed_ && !pressFromTouch_) {
            if (mouse != data_.position) Move(mouse);
            // Tests whether the button is held rather than waiting for an up event, so letting go
            // during the press frame, or while touches kept this branch from running, is still
            // noticed later.
            if (!Input::GetMouseButton(0)) Release(mouse);
        } else if (!pressed_ && hovering) {
            UpdateHover(RaycastAt(mouse));
        }
        if (Input::mouseScrollDelta() != Vector2(0.0f)) Scroll(mouse, Input::mouseScrollDelta());
    }
}

void EventSystem::UpdateHover(GameObject* over) {
    const std::vector<GameObject*> now = UiSelfAndAncestors(over);
    // The loops walk local copies, so a handler that leads to Forget does not shift the vectors
    // under them. Objects in both chains get no event: moving between two buttons of one panel
    // leaves the panel entered.
    const std::vector<GameObject*> before = hovered_;
    hovered_ = now;
    for (GameObject* o : before)
        if (!Contains(now, o)) Execute<IPointerExitHandler>(o, [&](auto& h) { h.OnPointerExit(data_); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!Contains(before, *it))
            Execute<IPointerEnterHandler>(*it, [&](auto& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press(Vector2 position, int pointerId) {
    // A fresh record drops the drag target and click state of the last press. Hover and selection
    // are kept outside it and survive.
    data_ = PointerEventData{};
    data_.pointerId = pointerId;
    data_.position = data_.pressPosition = position;
    data_.eligibleForClick = true;
    GameObject* over = RaycastAt(position);
    data_.pointerCurrentRaycast = over;
    pressed_ = true;
    UpdateHover(over);
    // Comes before the down event, so that a selection made by a down handler is not wiped.
    // Pressing the control that is already selected keeps it selected, with no deselect and select
    // in between.
    if (GetEventHandler<ISelectHandler>(over) != selected_) SetSelectedGameObject(nullptr);
    GameObject* pressedObject =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](auto& h) { h.OnPointerDown(data_); });
    // An object that handles clicks but not presses still becomes the pressed object, which
    // Release needs for a click.
    if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(over);
    data_.pointerPress = pressedObject;
    data_.pointerDrag = GetEventHandler<IDragHandler>(over);
    // The drag target hears of the press before any movement and may change the record, for
    // example useDragThreshold, which Move reads.
    Execute<IInitializePotentialDragHandler>(data_.pointerDrag,
                                             [&](auto& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vector2 position) {
    // Has to be taken before the old position is overwritten.
    data_.delta = position - data_.position;
    data_.position = position;
    GameObject* over = RaycastAt(position);
    data_.pointerCurrentRaycast = over;
    UpdateHover(over);
    if (!data_.pointerDrag || data_.delta == Vector2(0.0f)) return;
    if (!data_.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Measured from the press point rather than the last step, so slow movement adds up. With
        // a threshold of 10, a move of (6, 8) gives 36 + 64 = 100, which reaches 10 * 10 and
        // starts the drag.
        const Vector2 moved = position - data_.pressPosition;
        if (!data_.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            Execute<IBeginDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnBeginDrag(data_); });
            // Set after OnBeginDrag, and the same movement then carries on to OnDrag below.
            data_.dragging = true;
        }
    }
    if (!data_.dragging) return;
    // Dragging a scroll view that holds the pressed button takes the press from the button.
    if (data_.pointerPress != data_.pointerDrag) {
        // The button gets its OnPointerUp now, and clearing the press keeps Release from sending a
        // second one or a click. An object that takes both press and drag is not affected.
        Execute<IPointerUpHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
    }
    Execute<IDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 position) {
    // Catches up first, so that a drag receives the final position before it ends.
    if (position != data_.position) Move(position);
    GameObject* over = RaycastAt(position);
    data_.pointerCurrentRaycast = over;
    Execute<IPointerUpHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerUp(data_); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to resolve to the pressed object: pressing one button and letting
    // go over another gives the first its OnPointerUp and no click. The click follows the up event
    // and precedes the end of a drag.
    if (data_.pointerPress && data_.pointerPress == clickHandler && data_.eligibleForClick)
        Execute<IPointerClickHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerClick(data_); });
    if (data_.pointerDrag && data_.dragging)
        Execute<IEndDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnEndDrag(data_); });
    data_.pointerPress = data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
    pressed_ = false;
    // A lifted finger hovers over nothing. Its position is kept so that Process does not take a
    // mouse resting there for a real hover.
    if (pressFromTouch_) {
        lastPointerWasTouch_ = true;
        lastTouchPosition_ = position;
        UpdateHover(nullptr);
    }
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    data_.scrollDelta = delta;
    data_.position = position;
    ExecuteHierarchy<IScrollHandler>(RaycastAt(position), [&](auto& h) { h.OnScroll(data_); });
    // The record is reused by later events, which must not carry this wheel movement.
    data_.scrollDelta = Vector2(0.0f);
}

GameObject* EventSystem::currentSelectedGameObject() {
    Process();
    return selected_;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // A select or deselect handler that tries to change the selection is refused, so the two calls
    // below do not nest.
    if (selecting_) {
        Log::Error("UI selection changed while it was being changed");
        return;
    }
    if (object == selected_) return;
    if (object && !object->GetComponent<RectTransform>()) {
        Log::Warning("Only UI objects can be selected: \"" + object->name + "\" has no RectTransform");
        return;
    }
    selecting_ = true;
    GameObject* old = selected_;
    // Stored before either handler runs, so both already see the new selection.
    selected_ = object;
    Execute<IDeselectHandler>(old, [](auto& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(selected_, [](auto& h) { h.OnSelect(); });
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject() {
    Process();
    if (!Input::mousePresent()) return false;
    return RaycastAt(Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    Process();
    const Touch* t = FindTouch(fingerId);
    return t && RaycastAt(t->position) != nullptr;
}

std::optional<Vector2> EventSystem::FindControlCenter(std::string_view name) const {
    return ui::FindControlCenter(gameObject().scene(), name);
}

namespace {

// The first active UI object of that name, preferring one with a control; nothing when there is none.
const RectTransform* FindNamedControl(const Scene& scene, std::string_view name) {
    RunLayout(scene);
    const RectTransform* control = nullptr;
    const RectTransform* other = nullptr;
    std::function<void(const GameObject&)> search = [&](const GameObject& o) {
        // Once a control is found, the remaining calls return at once. An inactive or destroyed
        // object hides its whole subtree from the search.
        if (control || !o.activeSelf() || o.destroyed()) return;
        if (o.name == name)
            if (const auto* rect = o.GetComponent<RectTransform>(); rect && UnderCanvas(*rect)) {
                if (o.GetComponent<Selectable>())
                    control = rect;
                else if (!other)
                    other = rect;
            }
        const Transform& t = o.transform();
        for (int i = 0; i < t.childCount(); ++i) search(t.GetChild(i).gameObject());
    };
    for (const auto& root : scene.rootObjects()) search(*root);
    return control ? control : other;
}

std::optional<Vector2> VisibleCenter(const RectTransform& rect) {
    const std::optional<Rect> visible = VisibleRect(rect);
    // A rectangle without area counts as hidden.
    if (!visible || visible->width() <= 0.0f || visible->height() <= 0.0f) return std::nullopt;
    return visible->center();
}

}  // namespace

std::optional<Vector2> FindControlCenter(const Scene& scene, std::string_view name) {
    const RectTransform* found = FindNamedControl(scene, name);
    return found ? VisibleCenter(*found) : std::nullopt;
}

namespace {

struct Tap {
    Rect onScreen;  // the part of the control on the screen
    Vector2 point;  // where a tap reaches it
};

// Where a tap reaches `found`; throws std::runtime_error saying why no tap does.
Tap TapOn(const Scene& scene, const RectTransform& found, std::string_view name) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // Popups rest off the screen: only the part a finger can reach counts.
    const Rect screen{Vector2(0.0f),
                      Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
    const std::optional<Rect> visible = VisibleRect(found);
    const std::optional<Rect> onScreen = visible ? Intersect(*visible, screen) : std::nullopt;
    if (!onScreen || onScreen->width() <= 0.0f || onScreen->height() <= 0.0f)
        throw std::runtime_error(quoted + " is off the screen");
    // Objects without a Selectable skip this test and need only be reachable.
    if (const auto* selectable = found.GetComponent<Selectable>();
        selectable && !selectable->IsInteractable())
        throw std::runtime_error(quoted + " is not usable now");
    // The centre, or else the first point of a grid over the control that a tap reaches (as a finger
    // taps a full-screen dismiss button beside the popup in front of it).
    const std::vector<GraphicEntry> graphics = CollectGraphics(scene);
    const Vector2 centre = onScreen->center();
    const GameObject* hit = RaycastTopmost(graphics, centre);
    // Hitting something below the control, such as a label on a button, counts as reaching it.
    if (hit && hit->transform().IsChildOf(found.transform())) return {*onScreen, centre};
    constexpr int kGrid = 8;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            // Points sit at the middles of a 9 by 9 division, off the edges: a control 90 pixels
            // wide is tried at 5, 15 and so on up to 85 pixels from its left side.
            const Vector2 point = onScreen->min + onScreen->size() * (Vector2(i, j) + 0.5f) / (kGrid + 1.0f);
            const GameObject* there = RaycastTopmost(graphics, point);
            if (there && there->transform().IsChildOf(found.transform())) return {*onScreen, point};
        }
    // Both messages describe the centre, even though the grid points failed as well.
    if (!hit) throw std::runtime_error("nothing takes a tap on " + quoted);
    throw std::runtime_error(quoted + " is covered by \"" + hit->name + "\"");
}

// The active controls (objects with a Selectable under a canvas) whose names start with `stem`, in the
// order of the scene's lists.
std::vector<const RectTransform*> ControlsNamedLike(const Scene& scene, std::string_view stem) {
    RunLayout(scene);
    std::vector<const RectTransform*> found;
    std::function<void(const GameObject&)> search = [&](const GameObject& o) {
        if (!o.activeSelf() || o.destroyed()) return;
        // Unlike FindNamedControl, this does not fall back to objects without a Selectable, and it
        // goes on into the children of a match. An empty stem matches every name.
        if (o.name.starts_with(stem) && o.GetComponent<Selectable>())
            if (const auto* rect = o.GetComponent<RectTransform>(); rect && UnderCanvas(*rect))
                found.push_back(rect);
        const Transform& t = o.transform();
        for (int i = 0; i < t.childCount(); ++i) search(t.GetChild(i).gameObject());
    };
    for (const auto& root : scene.rootObjects()) search(*root);
    return found;
}

}  // namespace

std::optional<Vector2> FindTappableControlCenter(const Scene& scene, std::string_view name) {
    const RectTransform* found = FindNamedControl(scene, name);
    if (!found) return std::nullopt;
    // The exception from TapOn passes through, so the caller can tell a missing control from an
    // unreachable one.
    return TapOn(scene, *found, name).point;
}

std::optional<TappableControl> FindTappableControl(const Scene& scene, std::string_view pattern) {
    if (pattern.ends_with('*')) {
        const std::string_view stem = pattern.substr(0, pattern.size() - 1);
        // A candidate that cannot be tapped is skipped: for "Item*", if Item1 is off the screen,
        // Item2 is tried next.
        for (const RectTransform* control : ControlsNamedLike(scene, stem)) try {
                const Tap tap = TapOn(scene, *control, control->gameObject().name);
                return TappableControl{control->gameObject().name, tap.onScreen, tap.point};
            } catch (const std::runtime_error&) {
            }
        return std::nullopt;
    }
    const RectTransform* found = FindNamedControl(scene, pattern);
    if (!found) return std::nullopt;
    // The reason is dropped here, so a missing control and an unreachable one both give nothing.
    try {
        const Tap tap = TapOn(scene, *found, pattern);
        return TappableControl{std::string(pattern), tap.onScreen, tap.point};
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace engine::ui
