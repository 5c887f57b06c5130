#pragma once
// The editor screen's controller, on the editor scene's "Canvas": its alert box and the look of the
// editor's frame (shadows near the camera only). The tool strip is the EditorPanel; saving and leaving
// are the editor's own operations, bound in Editor.xml.
#include <string>

#include "app/PopupPanels.h"
#include "engine/Component.h"

class MinecraftGUI : public engine::Component {
  public:
    void Awake() override;
    void Start() override;

    void ShowAlert(const std::string& title, const std::string& details);
    void HideAlert();

  private:
    app::PopupPanels panels_;
};
