/*
 * Turns taps on the AR screen into panel, animation and loading steps, and mirrors the viewer's
 * positioning state in the hints each frame. Leaving is done in two steps: the exit button raises
 * LoadScene, and the next Update consumes it and starts the scene change. A tapped list cell is
 * found by ShowCreationClicked and comes back through its owner as CreationClicked, which ends in
 * LoadModel. The panels are shown and hidden by name, so Awake has to record them first.
 */
#include "app/ar/ARViewerGUI.h"

#include "app/ar/ARViewer.h"
#include "app/browser/CreationCellButton.h"
#include "app/localisation/Language.h"
#include "app/shell/SceneChange.h"
#include "app/shell/SceneServices.h"
#include "app/shell/ScreenArea.h"
#include "app/shell/SoundEffects.h"
#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void TurnHalfRound(engine::GameObject* arrow) {
    // Half turns add up, so every second call brings the arrow back to where it began.
    if (arrow) arrow->transform().localRotation = arrow->transform().localRotation * engine::Euler(0, 0, 180);
}

// A trigger, or its notched-phone variant.
std::string Trigger(const char* name) {
    // Where the safe area differs, "ShowSlider" becomes "ShowSliderIPHONEX", so the animators need
    // a trigger under both names.
    return std::string(name) + (ScreenArea::SafeAreaDiffers() ? "IPHONEX" : "");
}

}  // namespace

void ARViewerGUI::Awake() {
    for (engine::GameObject* panel : {AlertPanel, MenuPanel, LoadingPanel})
        if (panel) panels_.Record(gameObject().scene(), panel->name);
    // A missing object or component gives null, and the toggles then change their state without an
    // animation.
    auto animatorOf = [this](const char* name) {
        engine::GameObject* object = gameObject().scene().Find(name);
        return object ? object->GetComponent<engine::ui::Animator>() : nullptr;
    };
    animator = animatorOf(kMakingsPanel);
    sliderAnimator = animatorOf(kScaleParent);
    engine::Application::SetTargetFrameRate(600);
}

void ARViewerGUI::Start() {
    if (UserCreations) {
        app::CellLook look;
        look.controller = "ARViewerGUI";
        look.owner = "@Canvas";
        look.width = 200;
        look.height = 170;
        look.fontSize = 20;
        app::PopulateUserCreations(*UserCreations, look);
    }
    UpdateCreationName();
    // Only the height is replaced; the width is written back as it was.
    if (ScreenArea::SafeAreaDiffers() && NavigationPanel)
        if (auto* rect = NavigationPanel->GetComponent<engine::ui::RectTransform>())
            rect->SetSizeDelta({rect->sizeDelta().x, kNotchedNavigationHeight});
}

void ARViewerGUI::Update() {
    if (LoadScene) {
        // Lowered before the routine starts, so one request starts one scene change rather than
        // one in each following frame.
        LoadScene = false;
        if (LoadingPanel) panels_.Show(LoadingPanel->name);
        engine::StartRoutine(*this, app::LoadSceneRoutine("Menu"));
    }
    ShowHints();
}

void ARViewerGUI::ShowHints() {
    // Without a viewer the screen acts as if still looking for a plane. InPlace matches neither
    // flag below, which hides all the hints.
    const ARViewer::PositioningState state =
        ARViewer ? ARViewer->positioningState() : ARViewer::PositioningState::LookingForPlane;
    const bool looking = state == ARViewer::PositioningState::LookingForPlane;
    const bool placing = state == ARViewer::PositioningState::PlacingAlongPlane;
    SetActive(ImageFindPlane, looking);
    for (engine::GameObject* hint : {ImagePlaceCreation, ImagePlaceCreationFinger, ButtonPlaceCreation})
        SetActive(hint, placing);
}

void ARViewerGUI::ExitButton() {
    PlaySound(AudioEnum::Up);
    LoadScene = true;
}

void ARViewerGUI::ToggleMenu() {
    PlaySound(AudioEnum::Up);
    if (!MenuPanel) return;
    if (MenuState)
        panels_.Hide(MenuPanel->name);
    else
        panels_.Show(MenuPanel->name);
    MenuState = !MenuState;
}

void ARViewerGUI::ToggleCreations() {
    PlaySound(AudioEnum::Up);
    // The trigger is chosen from the state before the tap, so the flip has to come after it.
    if (animator) animator->SetTrigger(Trigger(CreationsState ? "HideCreations" : "ShowCreations"));
    TurnHalfRound(CreationsArrow);
    CreationsState = !CreationsState;
    // The slider's button is hidden while the list is out, and ToggleSlider does the same to the
    // list's button, so the two are not offered together.
    SetActive(SliderButton, !CreationsState);
}

void ARViewerGUI::ToggleSlider() {
    PlaySound(AudioEnum::Up);
    if (sliderAnimator) sliderAnimator->SetTrigger(Trigger(SliderState ? "HideSlider" : "ShowSlider"));
    TurnHalfRound(SliderArrow);
    SliderState = !SliderState;
    SetActive(CreationButton, !SliderState);
}

void ARViewerGUI::ShowCreationClicked() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) return;
    // The cell is looked up by the selected object's name, so the object that scene.Find returns
    // for that name must carry the CreationCellButton. If a link in this chain is missing, the tap
    // does nothing.
    engine::GameObject* cell = gameObject().scene().Find(selected->name);
    if (auto* button = cell ? cell->GetComponent<CreationCellButton>() : nullptr) button->CreationClicked();
}

void ARViewerGUI::CreationClicked(CreationCellButton& cell) {
    LoadModel(cell.item.storageID);
}

void ARViewerGUI::LoadModel(const std::string& storageID) {
    PlaySound(AudioEnum::Up);
    ::Editor* editor = Creation ? Creation->Editor() : nullptr;
    if (!editor) return;
    try {
        // A false result is only logged, while an exception is logged and also shown to the user
        // when a language is available. Both carry on to the steps below, so the position, name
        // and shadow are refreshed after a failed load too.
        if (!editor->Load(storageID, false))
            engine::Log::Warning("No creation file for \"" + storageID + "\"");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cannot open the creation: ") + e.what());
        ::Language* language = Utilities::Language();
        if (language)
            ShowAlert(language->GetString("inbox_failed_title"), language->GetString("inbox_failed_text"));
    }
    if (::BlockEditor* blocks = Creation->BlockEditor())
        blocks->transform().localPosition = engine::Vector3(-1.0f);
    UpdateCreationName();
    // The shadow mesh is built from the blocks at the time of the call and does not follow later
    // changes, so it is rebuilt after the load.
    if (ARViewer) ARViewer->UpdateShadow();
}

void ARViewerGUI::UpdateCreationName() {
    if (!TextCreationName) return;
    const ::Editor* editor = Creation ? Creation->Editor() : nullptr;
    const std::string name = editor ? editor->MetaData.name.value_or("") : std::string();
    ::Language* language = Utilities::Language();
    // A missing name and an empty one are treated alike: both show the "new_creation" text, or
    // nothing without a language.
    TextCreationName->text = !name.empty() ? name : language ? language->GetString("new_creation") : "";
}

void ARViewerGUI::ShowAlert(const std::string& title, const std::string& details) {
    if (AlertPanelTitle) AlertPanelTitle->text = title;
    if (AlertPanelDetails) AlertPanelDetails->text = details;
    if (AlertPanel) panels_.Show(AlertPanel->name);
}

void ARViewerGUI::HideAlert() {
    PlaySound(AudioEnum::Up);
    if (AlertPanel) panels_.Hide(AlertPanel->name);
}
