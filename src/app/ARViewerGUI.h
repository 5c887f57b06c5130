#pragma once
// The AR screen's controller, on the AR scene's "Canvas": for now its way back to the menu, the alert
// box and the loading panel (the AR view itself grows here).
#include <string>

#include "app/PopupPanels.h"
#include "engine/Component.h"

class ARViewerGUI : public engine::Component {
  public:
    bool LoadScene = false;  // back to the menu on the next frame

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadMenu();
    void ShowAlert(const std::string& title, const std::string& details);
    void HideAlert();

  private:
    app::PopupPanels panels_;
};
