#pragma once
// A screen with a message box: the menu, the AR screen and the editor panel. Utilities::Alert shows its
// texts on the alert screens of the scene that published its services, without knowing the screens.
#include <string>

namespace app {

class AlertScreen {
  public:
    virtual void ShowAlert(const std::string& title, const std::string& details) = 0;

  protected:
    ~AlertScreen() = default;
};

}  // namespace app
