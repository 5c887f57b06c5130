#pragma once
// The short word after an action finished ("Saved" and the file's name, in the user's language): a slab
// that slides in at the top of the screen and goes again after a few seconds, or at once when the user
// taps anywhere else; on the desktop a message
// about a file carries a "Show in folder" button that opens the file's folder in the file manager. A new
// message replaces the one on show. A message for the next scene (a save that leaves the editor) waits
// until that scene's toast starts.
//
// Scene contract (the template "Toast" of Templates/Controls.xml): the object "Toast", parked above the top
// edge, with its labels "ToastTitle" and "ToastDetail", its colour stripe "ToastStripe" and the button
// "ToastShowInFolderButton" (bound to Toast.ShowInFolder()).
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class Toast : public engine::Component {
  public:
    static constexpr float kShownSeconds = 3.5f;
    static constexpr float kWithButtonSeconds = 6.0f;  // long enough to reach the button
    static constexpr float kSlideSeconds = 0.2f;
    // Shown this far below the top edge: under the screens' title bars (104 tall) and their corner buttons.
    static constexpr float kMargin = 116.0f;

    enum class Kind { Done, Stopped };
    struct Message {
        std::string title;
        std::string detail;
        Kind kind = Kind::Done;
        std::optional<std::string> file;  // offered for "Show in folder" on the desktop
    };

    engine::ui::Text* Title = nullptr;
    engine::ui::Text* Detail = nullptr;
    engine::ui::Image* Stripe = nullptr;
    engine::GameObject* ShowInFolderButton = nullptr;

    // The toast of the scene, or nullptr.
    static Toast* Of(const engine::Scene& scene);
    // Shows the message on the scene's toast; a scene without one only logs it.
    static void Tell(const engine::Scene& scene, Message message);
    // Shown by the toast of the next scene when it starts.
    static void TellNextScene(Message message);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Show(Message message);
    // The button: opens the folder of the message's file in the file manager.
    void ShowInFolder();
    bool IsShowing() const { return showing_; }
    const Message& message() const { return message_; }

  private:
    void Place(float shownFraction);

    engine::ui::RectTransform* rect_ = nullptr;
    float restY_ = 0.0f;
    Message message_;
    bool showing_ = false;
    float shownFor_ = 0.0f;  // seconds since the message came
    float slide_ = 0.0f;     // 0 parked, 1 shown
};
