#pragma once
// The main menu's controller, on the menu scene's "Canvas": for now the start screen with its way into
// the editor, the alert box and the loading panel (the full menu grows here). Its operations are bound
// by name in Menu.xml.
//
// The open request (which creation the next scene opens) outlives the menu scene; once "Editor" or
// "ARViewer" has loaded, the scene's "Creation" receives it, after the scene's components woke and before
// they start. An empty request opens a new creation.
#include <optional>
#include <string>

#include "app/PopupPanels.h"
#include "engine/Component.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

class Menu : public engine::Component {
  public:
    static constexpr const char* kAppLaunchCountKey = "AppLaunchCount";
    static constexpr const char* kMainMenuAwakeCountKey = "MainMenuAwakeCount";

    // The creation the next scene opens: a storage ID, or a folder path with absolutePath.
    struct Item {
        std::string title;
        std::string storageID;
        bool absolutePath = false;
    };
    static Item& activeItem();

    static int AppLaunchCount();
    static int MainMenuAwakeCount();

    std::optional<std::string> LoadScene;  // the scene to load on the next frame

    void Awake() override;
    void Start() override;
    void Update() override;

    void NewButtonClicked();
    void ARViewerButtonClicked();
    void ShowAlert(const std::string& title, const std::string& details);
    void HideAlert();

    // The hand-over of the open request (subscribed once, by the first scene's menu).
    static void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

  private:
    void RequestScene(const std::string& name);
    app::PopupPanels panels_;
};
