/*
 * Holds a list of toggles and switches the others off when one goes on. Toggle calls in through
 * Register, Unregister and NotifyToggleOn, and the group answers through SetIsOn, so listeners
 * hear of the change. Switching off never calls NotifyToggleOn, which ends the exchange.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

void ToggleGroup::OnDestroy() {
    // Loops over a copy because SetGroup(nullptr) calls Unregister, which erases from toggles_.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetGroup(nullptr);
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != &on && t->isOn()) {
            // Switching the others off must not be refused as "the last one on".
            const bool allow = allowSwitchOff;
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = allow;
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = allowSwitchOff;
    // Lifted for the loop, or Toggle::Set would refuse to switch off the last one on.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
    allowSwitchOff = allow;
}

}  // namespace engine::ui
