#pragma once
// The AR screen's controller, on the AR scene's "Canvas": the hints of the placing states, the sliding
// creations list and scale slider with their arrows, the menu panel, the alert box, the way back to the
// menu with the loading panel, and loading another of the user's creations from the list. Its
// operations are bound by name in ARViewer.xml.
#include <string>

#include "app/browser/CreationListOwner.h"
#include "app/shell/AlertScreen.h"
#include "app/shell/PopupPanels.h"
#include "engine/Component.h"

class ARViewer;
class Creation;

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Text;
}  // namespace ui
}  // namespace engine

class ARViewerGUI : public app::CreationListOwner, public app::AlertScreen {
  public:
    // The panels' names in the scene.
    static constexpr const char* kMakingsPanel = "MakingsPanel";
    static constexpr const char* kScaleParent = "ScaleParent";
    // The navigation bar's height on a notched phone.
    static constexpr float kNotchedNavigationHeight = 113.0f;

    ::Creation* Creation = nullptr;
    ::ARViewer* ARViewer = nullptr;
    engine::ui::Animator* animator = nullptr;        // taken from "MakingsPanel" on waking
    engine::ui::Animator* sliderAnimator = nullptr;  // taken from "ScaleParent" on waking

    bool MenuState = false;
    bool CreationsState = false;
    bool SliderState = false;
    bool LoadScene = false;

    engine::GameObject* MenuPanel = nullptr;
    engine::GameObject* AlertPanel = nullptr;
    engine::ui::Text* AlertPanelTitle = nullptr;
    engine::ui::Text* AlertPanelDetails = nullptr;
    engine::GameObject* LoadingPanel = nullptr;
    engine::ui::Text* TextCreationName = nullptr;
    engine::GameObject* NavigationPanel = nullptr;

    engine::GameObject* ImageFindPlane = nullptr;
    engine::GameObject* ImagePlaceCreation = nullptr;
    engine::GameObject* ImagePlaceCreationFinger = nullptr;
    engine::GameObject* ButtonPlaceCreation = nullptr;

    engine::GameObject* CreationsArrow = nullptr;
    engine::GameObject* SliderArrow = nullptr;
    engine::GameObject* SliderButton = nullptr;
    engine::GameObject* CreationButton = nullptr;
    engine::GameObject* UserCreations = nullptr;  // the list's content: a cell per own creation

    void Awake() override;
    void Start() override;
    void Update() override;

    void ExitButton();
    void ToggleMenu();
    void ToggleCreations();
    void ToggleSlider();
    // The list cell whose control is selected loads its creation.
    void ShowCreationClicked();
    // Opens the user's creation `storageID` in the scene's editor.
    // A tapped cell of the list: its creation loaded into the view.
    void CreationClicked(CreationCellButton& cell) override;
    void LoadModel(const std::string& storageID);
    void UpdateCreationName();
    void ShowAlert(const std::string& title, const std::string& details) override;
    void HideAlert();

  private:
    void ShowHints();
    app::PopupPanels panels_;
};
