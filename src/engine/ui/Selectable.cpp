/*
 * Reduces a control's pointer, selection and interactable flags to one state and shows that state
 * on the target graphic. The event handlers set or clear a flag and then call RefreshState, which
 * asks currentSelectionState for the winning state and acts only when it differs from the one last
 * shown. Update makes the same check again each time it runs, which catches changes that arrive
 * without an event, such as SetInteractable or a canvas group above the control.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Selectable::Awake() {
    rect_ = &RequireRectTransform(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Start() {
    // A graphic added after the control (scene data builds objects in any order) is still found.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    // Must follow the graphic lookup: RefreshState records a state as shown even without a graphic
    // and would not apply the same state again later.
    RefreshState(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupsAllowInteraction(gameObject());
}

// The order of the tests is the priority, since several flags can be set at once. A selected
// control under the pointer shows Selected, not Highlighted, and while held down it shows Pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic);
}

void Selectable::Select() {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::Update() {
    RefreshState(false);
}

void Selectable::RefreshState(bool instant) {
    const SelectionState state = currentSelectionState();
    // Without this return the check from Update would restart the fade again and again.
    if (shownState_ == state) return;
    // Nothing has been shown before the first state, so there is no look to fade from and it is
    // applied at once.
    instant = instant || !shownState_;
    shownState_ = state;
    if (!targetGraphic) return;
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            const Color tint = state == SelectionState::Highlighted ? colors.highlightedColor
                               : state == SelectionState::Pressed   ? colors.pressedColor
                               : state == SelectionState::Selected  ? colors.selectedColor
                               : state == SelectionState::Disabled  ? colors.disabledColor
                                                                    : colors.normalColor;
            targetGraphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration,
                                          true);
            break;
        }
        case Transition::SpriteSwap:
            // A target graphic that is not an Image is left alone. The Normal state assigns an
            // empty sprite, which removes the override of the previous state.
            if (Image* img = image()) {
                img->overrideSprite = state == SelectionState::Highlighted ? spriteState.highlightedSprite
                                      : state == SelectionState::Pressed   ? spriteState.pressedSprite
                                      : state == SelectionState::Selected  ? spriteState.selectedSprite
                                      : state == SelectionState::Disabled  ? spriteState.disabledSprite
                                                                           : Sprite{};
            }
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    // The press is recorded even when the control is locked. Disabled outranks Pressed, so it
    // stays hidden, but a control unlocked while still held down then shows Pressed.
    if (IsInteractable()) Select();
    isPointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    RefreshState(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    RefreshState(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    RefreshState(false);
}

}  // namespace engine::ui
