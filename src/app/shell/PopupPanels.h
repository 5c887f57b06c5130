#pragma once
// Popup panels are never switched on and off: each is parked at a rest position (off screen in the scene
// file) and shown by moving it to the centre of its canvas, local position (0, 0, 0). The screens record
// the rest positions when they start and move the panels with these.
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

class PopupPanels {
  public:
    // Finds the scene object of that name and records its local position; a missing panel is logged
    // once and ignored by Show and Hide.
    void Record(engine::Scene& scene, const std::string& name);
    // The same for an object found otherwise (a panel whose name another part of the scene shares).
    void Record(const std::string& name, engine::GameObject& object);
    void Show(std::string_view name) const;
    void Hide(std::string_view name) const;
    // Shows a panel that opens beside its rest position rather than at the centre.
    void ShowOffset(std::string_view name, const engine::Vector3& offset) const;
    bool IsShown(std::string_view name) const;
    engine::GameObject* Find(std::string_view name) const;

  private:
    struct Panel {
        engine::GameObject* object;
        engine::Vector3 rest;
    };
    std::map<std::string, Panel, std::less<>> panels_;
};

// Sets the text of the label on the scene object of that name, if there is one.
void SetLabelText(engine::Scene& scene, std::string_view name, const std::string& text);

}  // namespace app
