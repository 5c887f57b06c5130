#pragma once
// Keeps at most one of its toggles on: switching one on switches the others off. Unless
// allowSwitchOff, the toggle that is on cannot be switched off by clicking it.
#include <vector>

#include "engine/Component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void OnDestroy() override;

  private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
