/*
 * Maps each panel's name to its object and its parked position, and moves the object between that
 * position and the centre. Record must run while the panel is still parked, since the position at
 * that moment becomes the one Hide returns to. Names that were not recorded are ignored.
 */
#include "app/shell/PopupPanels.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

namespace app {

void PopupPanels::Record(engine::Scene& scene, const std::string& name) {
    engine::GameObject* object = scene.Find(name);
    if (!object) {
        engine::Log::Warning("The scene \"" + scene.name() + "\" has no panel \"" + name + "\"");
        return;
    }
    Record(name, *object);
}

void PopupPanels::Record(const std::string& name, engine::GameObject& object) {
    // Recording a name again replaces both object and position. The pointer is not owned, so the
    // object has to outlive its use here.
    panels_[name] = {&object, object.transform().localPosition};
}

void PopupPanels::ShowOffset(std::string_view name, const engine::Vector3& offset) const {
    if (auto it = panels_.find(name); it != panels_.end())
        it->second.object->transform().localPosition = it->second.rest + offset;
}

void PopupPanels::Show(std::string_view name) const {
    if (auto it = panels_.find(name); it != panels_.end())
        it->second.object->transform().localPosition = engine::Vector3(0.0f);
}

void PopupPanels::Hide(std::string_view name) const {
    if (auto it = panels_.find(name); it != panels_.end())
        it->second.object->transform().localPosition = it->second.rest;
}

bool PopupPanels::IsShown(std::string_view name) const {
    auto it = panels_.find(name);
    // Whether a panel is shown is read from its position: one opened by ShowOffset does not count
    // unless rest and offset add up to zero.
    return it != panels_.end() && it->second.object->transform().localPosition == engine::Vector3(0.0f);
}

engine::GameObject* PopupPanels::Find(std::string_view name) const {
    auto it = panels_.find(name);
    return it == panels_.end() ? nullptr : it->second.object;
}

void SetLabelText(engine::Scene& scene, std::string_view name, const std::string& text) {
    if (engine::GameObject* object = scene.Find(name))
        if (auto* label = object->GetComponent<engine::ui::Text>()) label->text = text;
}

}  // namespace app
