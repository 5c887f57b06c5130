/*
 * Keeps an on/off state and passes its changes on. Clicks and both setters end in Set, which may
 * refuse the change, and otherwise updates the group, then the graphic, then the listeners.
 * SetGroup keeps the toggle's pointer and the group's list in step.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::Start() {
    Selectable::Start();
    ShowGraphic(true);
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(*this);
    group_ = group;
    if (group_) {
        group_->Register(*this);
        // A toggle that joins while on switches the group's others off, so the newcomer wins.
        if (isOn_) group_->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // The one toggle that is on in a group that needs one stays on.
    if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggles().size() == 1) return;
    // Stored before the group and the listeners are called, so they already see the new state.
    isOn_ = on;
    if (on && group_) group_->NotifyToggleOn(*this);
    ShowGraphic(false);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
    if (!graphic) return;
    const float duration = instant || toggleTransition == ToggleTransition::None ? 0.0f : 0.1f;
    graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, duration);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine::ui
