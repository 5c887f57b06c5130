#pragma once
// An on/off control: a click flips isOn and tells the onValueChanged listeners; its graphic (the
// check mark) is shown only while on. In a ToggleGroup at most one toggle is on.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    enum class ToggleTransition { None, Fade };

    Event<bool> onValueChanged;
    Graphic* graphic = nullptr;  // shown while on; a child of the toggle
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);
    bool isOn_ = true;
    ToggleGroup* group_ = nullptr;
};

}  // namespace engine::ui
