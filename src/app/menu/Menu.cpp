#include "app/menu/Menu.h"

#include <filesystem>

#include "app/browser/CreationCellButton.h"
#include "app/menu/CreationPanel.h"
#include "app/browser/CreationsScrollView.h"
#include "app/localisation/Language.h"
#include "app/menu/MenuCamera.h"
#include "app/menu/MenuModels.h"
#include "app/editor_panel/MinecraftGUI.h"
#include "app/menu/NetworkCall.h"
#include "app/shell/SceneChange.h"
#include "app/shell/ScreenArea.h"
#include "app/shell/SoundEffects.h"
#include "app/shell/SceneServices.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "import/CreationImport.h"
#include "platform/OpenUrl.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"
#include "storage/StreamingAssets.h"

namespace {

constexpr const char* kAlertPanel = "AlertPanel";
constexpr const char* kLoadingPanel = "LoadingPanel";
constexpr const char* kDismissButton = "DismissButton";
constexpr const char* kMorePanel = "MorePanel";
constexpr const char* kLoadInboxPanel = "LoadInboxPanel";
constexpr const char* kDeletePanel = "DeletePanel";
constexpr const char* kSavePanel = "SavePanel";
constexpr const char* kRatePanel = "RatePanel";
constexpr const char* kDuplicatePanel = "DuplicatePanel";
constexpr const char* kPrintPanel = "PrintPanel";
constexpr const char* kMinecraftPanel = "MinecraftPanel";
constexpr const char* kLoadingCogsPanel = "LoadingCogsPanel";
constexpr const char* kOrderPrintPanel = "OrderPrintPanel";
constexpr const char* kDeleteAllPanel = "DeleteAllPanel";
constexpr const char* kImportPanel = "ImportPanel";
constexpr const char* kPopups[] = {kMorePanel,       kAlertPanel,     kLoadInboxPanel, kDeletePanel,
                                   kSavePanel,       kRatePanel,      kDuplicatePanel, kPrintPanel,
                                   kDismissButton,   kLoadingPanel,   kMinecraftPanel, kLoadingCogsPanel,
                                   kOrderPrintPanel, kDeleteAllPanel, kImportPanel};

constexpr const char* kSaveNameInputField = "SaveNameInputField";
constexpr const char* kImportPathInputField = "ImportPathInputField";
constexpr const char* kImportConfirmButton = "ImportConfirmButton";
constexpr const char* kSaveNameInputField2 = "SaveNameInputField2";
constexpr const char* kRenameConfirmButton = "RenameConfirmButton";
constexpr const char* kDuplicateConfirmButton = "DuplicateConfirmButton";
constexpr float kFadedTab = 0.4f;

std::string Localized(const std::string& key) {
    const ::Language* language = Utilities::Language();
    return language ? language->GetString(key) : key;
}

engine::ui::InputField* FieldNamed(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    return object ? object->GetComponent<engine::ui::InputField>() : nullptr;
}

template <class T>
T* ComponentOn(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// ---- The open request ----

Item& Menu::activeItem() {
    static Item item;
    return item;
}
bool& Menu::fileExtensionLoad() {
    static bool fromInbox = false;
    return fromInbox;
}
std::string& Menu::absoluteLoadPath() {
    static std::string path;
    return path;
}
std::optional<std::string>& Menu::desktopInboxFile() {
    static std::optional<std::string> file;
    return file;
}

int Menu::AppLaunchCount() {
    return engine::Settings::GetInt(kAppLaunchCountKey, 0);
}
int Menu::MainMenuAwakeCount() {
    return engine::Settings::GetInt(kMainMenuAwakeCountKey, 0);
}

bool Menu::ShouldAskForRating(int appLaunchCount, int mainMenuAwakeCount, bool hasSentToRating) {
    if (hasSentToRating) return false;
    return appLaunchCount == 4 || appLaunchCount == 12 || mainMenuAwakeCount == 17 ||
           mainMenuAwakeCount == 42;
}

std::string Menu::MyCreationsTitle(int n) {
    std::string title = Localized(n == 0 ? "my_creations" : n == 1 ? "my_1_creation" : "my_x_creations");
    if (const size_t at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, std::to_string(n));
    return title;
}

// ---- Lifecycle ----

void Menu::Awake() {
    engine::Settings::SetInt(kMainMenuAwakeCountKey, MainMenuAwakeCount() + 1);
    if (engine::Renderer* renderer = engine::Renderer::Active()) renderer->settings.shadowDistance = 1000.0f;
    engine::Application::SetTargetFrameRate(600);
    // A fresh menu opens nothing until a detail panel's action says which creation.
    activeItem() = Item{};
    fileExtensionLoad() = false;
    absoluteLoadPath().clear();

    engine::Scene& scene = gameObject().scene();
    // The browser asks which list is shown before this menu starts.
    userCreationRect_ = ComponentOn<engine::ui::RectTransform>(scene, "UserCreationsContent");
    featuredCreationRect_ = ComponentOn<engine::ui::RectTransform>(scene, "FeaturedCreationsContent");
    const bool playSounds = engine::Settings::GetInt(kPlaySoundsKey, 1) == 1;
    const bool showPointers = engine::Settings::GetInt(kShowPointersKey, 0) == 1;
    if (auto* sound = ComponentOn<engine::ui::Toggle>(scene, "ToggleSound")) {
        sound->SetIsOnWithoutNotify(playSounds);
        engine::Settings::SetInt(kPlaySoundsKey, sound->isOn() ? 1 : 0);
    }
    if (auto* pointers = ComponentOn<engine::ui::Toggle>(scene, "TogglePointers")) {
        pointers->SetIsOnWithoutNotify(showPointers);
        engine::Settings::SetInt(kShowPointersKey, pointers->isOn() ? 1 : 0);
    }
    // Once per process: the hand-over runs after the menu itself has gone with its scene.
    static int listener = 0;
    if (engine::SceneManager::activeSceneBuildIndex() <= 0 &&
        !engine::SceneManager::HasSceneLoadedListener(listener))
        listener = engine::SceneManager::AddSceneLoadedListener(&Menu::OnSceneLoaded);
    crosshairsStartPositions_.clear();
    for (engine::GameObject* crosshair : crosshairs)
        crosshairsStartPositions_.push_back(crosshair ? crosshair->transform().position()
                                                      : engine::Vector3(0.0f));
}

void Menu::Start() {
    engine::Scene& scene = gameObject().scene();
    if (engine::GameObject* gallery = scene.Find("Gallery Creation")) gallery->SetActive(false);
    menuAnim_ = gameObject().GetComponent<engine::ui::Animator>();
    LoadScene.reset();
    for (const char* panel : kPopups) panels_.Record(scene, panel);
    if (ModelHolderTransform) modelHolderStartPosition_ = ModelHolderTransform->transform().position();
    if (ButtonContainerTransform)
        buttonContainerStartPosition_ = ButtonContainerTransform->transform().position();
    pressedLook_.Bind(scene, app::PressedLook::MenuRows());

    SetTabAlpha("TabRightText", kFadedTab);
    if (::NetworkCall* network = Utilities::NetworkCall()) network->SetPanel(this);
    AttachExports();
    LoadDemoModel();
    UpdateMyCreationsTitle();

    if (ShouldAskForRating(AppLaunchCount(), MainMenuAwakeCount(),
                           engine::Settings::GetInt(kHasSentToRatingKey, 0) == 1))
        ToggleRateMenu(false);
    if (engine::Settings::GetInt(kHasShownFeaturedCreationsKey, 0) != 0) {
        SetActive("AttentionIconMyCreations", false);
        SetActive("AttentionIconFeaturedCreations", false);
    }
    if (std::optional<std::string> file = std::exchange(desktopInboxFile(), std::nullopt))
        OfferInboxFile(*file);
}

void Menu::LoadDemoModel() {
    if (!demoModel || !demoModel->Editor()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(app::kMenuModelNames.size()));
    const std::string name(app::kMenuModelNames[static_cast<size_t>(pick)]);
    try {
        const std::string folder =
            Utilities::GetStreamingAssetMenuModel(std::string(app::kMenuModelFolder) + name);
        demoModel->Editor()->Load(folder, true);
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot show the demo model \"" + name + "\": " + e.what());
    }
}

void Menu::Update() {
    ParallaxAndOrbit();
    UpdatePointers();
    pressedLook_.Update();
    StartRequestedExports();
    if (LoadScene) {
        const std::string name = *LoadScene;
        LoadScene.reset();
        app::FreeTextureMemory(gameObject().scene());
        engine::StartRoutine(*this, app::LoadSceneRoutine(name == "ARViewer" ? "ARViewer" : "Editor"));
    }
}

void Menu::ParallaxAndOrbit() {
    TurnDemo();
    rotationY = app::MenuCamera::Advance(rotationY, engine::Time::deltaTime());
    engine::Camera* camera = engine::Camera::main();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (ModelHolderTransform && ButtonContainerTransform && camera) {
        // The demo follows the root menu at half its speed on screen: the container's rise in pixels,
        // taken to world units at the orbit's distance.
        const float rise =
            ButtonContainerTransform->transform().position().y - buttonContainerStartPosition_.y;
        const float unitsPerPixel = app::MenuCamera::UnitsPerPixel(width, height, camera->fieldOfView);
        ModelHolderTransform->transform().SetPosition(
            modelHolderStartPosition_ + engine::Vector3(0.0f, 0.5f * rise * unitsPerPixel, 0.0f));
    }
    if (!camera || !MenuModel) return;
    const engine::Vector3 holder = MenuModel->transform().position();
    engine::Transform& eye = camera->transform();
    eye.SetPosition(app::MenuCamera::Position(holder, rotationY, manualRotationY, width, height));
    eye.LookAt(app::MenuCamera::Target(holder));
}

void Menu::TurnDemo() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Vector3 at(pointer, 0.0f);
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press on a control is the control's, not a turn of the model.
        engine::ui::EventSystem* events = engine::ui::EventSystem::current();
        dragging = !(events && events->IsPointerOverGameObject());
        lastDragPosition = at;
    }
    if (engine::Input::GetMouseButtonUp(0)) dragging = false;
    if (engine::Input::GetMouseButton(0) && dragging) {
        manualRotationY = app::MenuCamera::Drag(manualRotationY, at.x - lastDragPosition.x,
                                                static_cast<float>(engine::Screen::width()));
        lastDragPosition = at;
    }
}

void Menu::UpdatePointers() {
    const bool show = engine::Settings::GetInt(kShowPointersKey, 0) == 1;
    for (size_t i = 0; i < crosshairs.size() && i < crosshairsStartPositions_.size(); ++i) {
        engine::GameObject* crosshair = crosshairs[i];
        if (!crosshair) continue;
        engine::Vector3 at = crosshairsStartPositions_[i];
        if (show && static_cast<int>(i) < engine::Input::touchCount())
            at = engine::Vector3(engine::Input::GetTouch(static_cast<int>(i)).position, at.z);
        else if (show && i == 0 && engine::Input::GetMouseButton(0))
            at = engine::Vector3(engine::Input::mousePosition(), at.z);
        crosshair->transform().SetPosition(at);
    }
}

// ---- Navigation ----

void Menu::Raise(const char* trigger) {
    if (menuAnim_) menuAnim_->SetTrigger(trigger);
}
void Menu::RaiseShowMenu() {
    Raise(ScreenArea::SafeAreaDiffers() ? "ShowButtonContainerIPHONEX" : "ShowMenu");
}
void Menu::RaiseHideButtonContainer() {
    Raise(ScreenArea::SafeAreaDiffers() ? "HideButtonContainerIPHONEX" : "HideButtonContainer");
}
void Menu::SetActive(const char* name, bool active) {
    if (engine::GameObject* object = gameObject().scene().Find(name)) object->SetActive(active);
}

void Menu::StartButtonClicked() {
    PlaySound(AudioEnum::Up);
    SetActive("StartButton", false);
    RaiseShowMenu();
    if (startScreenModel) startScreenModel->SetActive(true);
}

void Menu::DismissStartMenu() {
    engine::GameObject* start = gameObject().scene().Find("StartButton");
    if (!start || start->activeSelf()) return;
    start->SetActive(true);
    RaiseHideButtonContainer();
}

void Menu::RequestScene(const std::string& name) {
    PlaySound(AudioEnum::Up);
    panels_.Show(kLoadingPanel);
    LoadScene = name;
}
void Menu::NewButtonClicked() {
    RequestScene("Editor");
}
void Menu::ARViewerButtonClicked() {
    RequestScene("ARViewer");
}

void Menu::MymakingsButtonClicked() {
    PlaySound(AudioEnum::Up);
    RaiseHideButtonContainer();
    Raise("ShowMakings");
    creationListOpen = true;
    if (startScreenModel) startScreenModel->SetActive(true);
}

void Menu::HideMymakingsClicked() {
    Raise("HideMakings");
    RaiseShowMenu();
    creationListOpen = false;
    PlaySound(AudioEnum::Up);
    SetRootMenuItemsActive(true);
    if (startScreenModel) startScreenModel->SetActive(true);
}

void Menu::InspirationButtonClicked() {
    MymakingsButtonClicked();
    TabScrollContent("featured");
}

void Menu::SettingButtonClicked() {
    PlaySound(AudioEnum::Up);
    RaiseHideButtonContainer();
    Raise("ShowSettings");
}

void Menu::HideSettingButtonClicked() {
    PlaySound(AudioEnum::Up);
    Raise("HideSettings");
    RaiseShowMenu();
    if (startScreenModel) startScreenModel->SetActive(true);
}

void Menu::ShowCreationClicked() {
    Raise("ShowCreation");
    PlaySound(AudioEnum::Up);
    if (creationPanelModel) creationPanelModel->SetActive(true);
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr)
        if (engine::GameObject* cell = gameObject().scene().Find(selected->name))
            if (auto* button = cell->GetComponentInChildren<CreationCellButton>()) button->CreationClicked();
    rotationY = 0.0f;
    manualRotationY = 180.0f;
    if (startScreenModel) startScreenModel->SetActive(false);
}

void Menu::HideCreationClicked() {
    Raise("HideCreation");
    PlaySound(AudioEnum::Up);
    if (creationPanelModel) creationPanelModel->SetActive(false);
    if (startScreenModel) startScreenModel->SetActive(true);
    SetRootMenuItemsActive(true);
}

void Menu::SetRootMenuItemsActive(bool active) {
    for (engine::GameObject* object : rootMenuItems)
        if (object) object->SetActive(active);
}

void Menu::SetTabAlpha(const char* label, float alpha) {
    if (auto* text = ComponentOn<engine::ui::Graphic>(gameObject().scene(), label)) text->color.w = alpha;
}

void Menu::TabScrollContent(const std::string& tab) {
    const bool mine = tab == "mine";
    if (!mine && tab != "featured") return;
    SetTabAlpha("TabLeftText", mine ? 1.0f : kFadedTab);
    SetTabAlpha("TabRightText", mine ? kFadedTab : 1.0f);
    if (userCreationRect_) userCreationRect_->gameObject().SetActive(mine);
    if (featuredCreationRect_) featuredCreationRect_->gameObject().SetActive(!mine);
    if (creationsScrollView)
        if (auto* scroll = creationsScrollView->gameObject().GetComponent<engine::ui::ScrollRect>()) {
            scroll->content = mine ? userCreationRect_ : featuredCreationRect_;
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(1.0f);
        }
    if (mine) {
        UpdateMyCreationsTitle();
        if (creationsScrollView) creationsScrollView->enableEmptyList();
        return;
    }
    if (auto* title = ComponentOn<engine::ui::Text>(gameObject().scene(), "MyCreationsTitle"))
        title->text = Localized("featured_creations");
    engine::Settings::SetInt(kHasShownFeaturedCreationsKey, 1);
    SetActive("AttentionIconMyCreations", false);
    SetActive("AttentionIconFeaturedCreations", false);
    if (creationsScrollView) creationsScrollView->CheckEmptyList();
}

void Menu::UpdateMyCreationsTitle() {
    if (auto* title = ComponentOn<engine::ui::Text>(gameObject().scene(), "MyCreationsTitle"))
        title->text = MyCreationsTitle(static_cast<int>(Database::GetAllLocalStorageIDs().size()));
}

// ---- Settings ----

void Menu::SetSoundsActive(engine::ui::Toggle& toggle) {
    engine::Settings::SetInt(kPlaySoundsKey, toggle.isOn() ? 1 : 0);
}
void Menu::SetPointersActive(engine::ui::Toggle& toggle) {
    engine::Settings::SetInt(kShowPointersKey, toggle.isOn() ? 1 : 0);
}
void Menu::OpenURL(const std::string& url) {
    PlaySound(AudioEnum::Up);
    platform::OpenURL(url);
}
void Menu::OpenPrivacyPolicy() {
    OpenURL(kPrivacyPolicyUrl);
}
void Menu::SendUserToRating() {
    engine::Settings::SetInt(kHasSentToRatingKey, 1);
    ToggleRateMenu(true);
    ToggleDismissButton(true);
    OpenURL(kStoreUrl);
}

// ---- Popups ----

void Menu::TogglePopup(const char* panel, bool Open, bool withDismiss, bool soundOnOpen, bool soundOnClose) {
    if (Open) {
        if (soundOnClose) PlaySound(AudioEnum::Up);
        panels_.Hide(panel);
        if (withDismiss || !AnyPopupShown()) panels_.Hide(kDismissButton);
        return;
    }
    if (soundOnOpen) PlaySound(AudioEnum::Up);
    if (withDismiss) panels_.Show(kDismissButton);
    panels_.Show(panel);
}

// Closing the last open popup takes the dismiss layer away with it.
void Menu::ToggleRateMenu(bool Open) {
    TogglePopup(kRatePanel, Open, !Open, true, false);
}
void Menu::ToggleMoreMenu(bool Open) {
    TogglePopup(kMorePanel, Open, true, true, true);
}
void Menu::ToggleDismissButton(bool Open) {
    Open ? panels_.Hide(kDismissButton) : panels_.Show(kDismissButton);
}
void Menu::ToggleLoadInboxMenu(bool Open) {
    TogglePopup(kLoadInboxPanel, Open, false, false, false);
}
void Menu::TogglePrintMenu(bool Open) {
    TogglePopup(kPrintPanel, Open, !Open, true, false);
}
void Menu::ToggleOrderPrintMenu(bool Open) {
    TogglePopup(kOrderPrintPanel, Open, !Open, true, false);
}
void Menu::ToggleMinecraftMenu(bool Open) {
    TogglePopup(kMinecraftPanel, Open, !Open, true, false);
}
void Menu::ToggleDeleteMenu(bool Open) {
    TogglePopup(kDeletePanel, Open, !Open, true, false);
}
void Menu::ToggleDeleteAllMenu(bool Open) {
    TogglePopup(kDeleteAllPanel, Open, !Open, true, false);
}

void Menu::ToggleSaveMenu(bool Open) {
    TogglePopup(kSavePanel, Open, !Open, true, false);
    if (Open) return;
    ::Editor* editor = creationObject ? creationObject->Editor() : nullptr;
    if (editor && editor->SaveButton) editor->SaveButton->SetActive(true);
    if (auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField))
        field->SetTextWithoutNotify(CreationText());
}

void Menu::ToggleDuplicateMenu(bool Open) {
    TogglePopup(kDuplicatePanel, Open, !Open, true, false);
    if (Open) return;
    SetActive(kDuplicateConfirmButton, true);
    if (auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField2))
        field->SetTextWithoutNotify(CreationText());
}

bool Menu::AnyPopupShown() const {
    for (const char* panel : kPopups) {
        const std::string_view name(panel);
        if (name != kDismissButton && name != kLoadingPanel && name != kLoadingCogsPanel &&
            panels_.IsShown(name))
            return true;
    }
    return false;
}

void Menu::CloseAllPopups() {
    for (const char* panel : kPopups)
        if (std::string_view(panel) != kLoadingPanel && std::string_view(panel) != kLoadingCogsPanel)
            panels_.Hide(panel);
}

void Menu::ShowAlert(const std::string& title, const std::string& details) {
    app::SetLabelText(gameObject().scene(), "AlertPanelTitle", title);
    app::SetLabelText(gameObject().scene(), "AlertPanelDetails", details);
    panels_.Show(kAlertPanel);
}
void Menu::HideAlert() {
    panels_.Hide(kAlertPanel);
}
void Menu::ShowLoadingCogs() {
    panels_.Show(kLoadingCogsPanel);
}
void Menu::HideLoadingCogs() {
    panels_.Hide(kLoadingCogsPanel);
}

// ---- The order panel ----

std::string Menu::CreationText() const {
    auto* text = ComponentOn<engine::ui::Text>(gameObject().scene(), "CreationText");
    return text ? text->text : std::string();
}
void Menu::SetSizeText(const std::string& text) {
    app::SetLabelText(gameObject().scene(), "PrintSizeText", text);
}
void Menu::SetPriceText(const std::string& text) {
    app::SetLabelText(gameObject().scene(), "PrintPriceText", text);
}
void Menu::SetSliderValue(float value) {
    if (auto* slider = ComponentOn<engine::ui::Slider>(gameObject().scene(), "PrintSizeSlider"))
        slider->SetValueWithoutNotify(value);
}
void Menu::ShowThumbnail(const engine::ui::Sprite& thumbnail) {
    if (auto* image = ComponentOn<engine::ui::Image>(gameObject().scene(), "PrintThumbnail")) {
        ShowKeepingAspect(*image, thumbnail);
        image->color.w = 1.0f;
    }
}

// ---- The detail panel's actions ----

void Menu::SaveNameChanged() {
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField);
    SetActive(kRenameConfirmButton, field && !Trimmed(field->text()).empty());
}

void Menu::DuplicateNameChanged() {
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField2);
    SetActive(kDuplicateConfirmButton, field && !Trimmed(field->text()).empty());
}

void Menu::RenameCreation() {
    ::Editor* editor = creationObject ? creationObject->Editor() : nullptr;
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField);
    if (!editor || !field || !CreationPanel || Trimmed(field->text()).empty()) return;
    PlaySound(AudioEnum::Up);
    editor->ChangeName(Trimmed(field->text()));
    editor->Save(false);
    CreationPanel->Follow(editor->LocalStorageID.value_or(""), editor->MetaData.name.value_or(""));
    ToggleSaveMenu(true);
    UpdateCreationsScrollView();
}

void Menu::DuplicateCreation() {
    ::Editor* editor = creationObject ? creationObject->Editor() : nullptr;
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField2);
    if (!editor || !field || !CreationPanel || Trimmed(field->text()).empty()) return;
    PlaySound(AudioEnum::Up);
    editor->ChangeName(Trimmed(field->text()));
    editor->Save(true);
    CreationPanel->Follow(editor->LocalStorageID.value_or(""), editor->MetaData.name.value_or(""));
    ToggleDuplicateMenu(true);
    UpdateCreationsScrollView();
}

void Menu::DeleteCreationCell() {
    if (!CreationPanel || !CreationPanel->HasItem() || CreationPanel->item().absolutePath) return;
    const std::string storageID = CreationPanel->item().storageID;
    panels_.Hide(kDismissButton);
    ToggleDeleteMenu(true);
    if (creationsScrollView) creationsScrollView->ClearCellButton(storageID);
    Database::DeleteLocalCreation(storageID);
    CreationPanel->loadedModel.reset();
    UpdateMyCreationsTitle();
    HideCreationClicked();
}

void Menu::DeleteAll() {
    ToggleDeleteAllMenu(true);
    Database::DeleteAllLocalCreations();
    if (creationsScrollView) creationsScrollView->ClearUserCreationsList();
    if (CreationPanel) CreationPanel->loadedModel.reset();
    UpdateMyCreationsTitle();
}

void Menu::UpdateCreationsScrollView() {
    if (creationsScrollView) creationsScrollView->PopulateItemList();
    if (CreationPanel) CreationPanel->ChangePanelName();
    UpdateMyCreationsTitle();
}

void Menu::CopyKept(const std::string& storageID) {
    engine::Log::Info("Kept a copy as " + storageID);
    UpdateCreationsScrollView();
    ShowAlert(Localized("creation_copy_kept_title"), Localized("creation_copy_kept_text"));
}

// ---- Exports ----

void Menu::AttachExports() {
    app::ExportActions::Screen screen;
    screen.creation = [this] { return creationObject; };
    // The Bedrock world's icon is the stored preview: the gallery shows no fresh picture to render.
    screen.worldIcon = [](::Creation& creation) -> std::optional<std::string> {
        const ::Editor* editor = creation.Editor();
        if (!editor || !editor->LocalStorageID) return std::nullopt;
        return Database::GetPreviewFilePath(*editor->LocalStorageID, false);
    };
    screen.closePrintPanel = [this] {
        panels_.Hide(kPrintPanel);
        panels_.Hide(kDismissButton);
    };
    screen.beginPrintOrder = [this] {
        ShowLoadingCogs();
        ToggleOrderPrintMenu(true);
    };
    screen.uploadForPrint = [](const std::string& stlPath) {
        if (::NetworkCall* network = Utilities::NetworkCall()) network->UploadFile(stlPath);
    };
    screen.soundOnRequest = true;
    exports.Attach(*this, std::move(screen));
}

// ---- Import ----

void Menu::ToggleImportMenu(bool Open) {
    TogglePopup(kImportPanel, Open, !Open, true, false);
    if (Open) return;
    if (auto* field = FieldNamed(gameObject().scene(), kImportPathInputField))
        field->SetTextWithoutNotify("");
    SetActive(kImportConfirmButton, false);
}

void Menu::ImportPathChanged() {
    const auto* field = FieldNamed(gameObject().scene(), kImportPathInputField);
    SetActive(kImportConfirmButton, field && !field->text().empty());
}

void Menu::ImportModelClicked() {
    const auto* field = FieldNamed(gameObject().scene(), kImportPathInputField);
    if (!field || field->text().empty()) return;
    const std::string path = field->text();
    ToggleImportMenu(true);
    ImportFile(path);
}

void Menu::ImportFile(const std::string& path) {
    if (std::filesystem::path(path).extension() == ".mcharbor") {
        OfferInboxFile(path);
        return;
    }
    try {
        if (!importing::IsModelFile(path))
            throw std::runtime_error("not a model file (.nbt .schem .litematic .mcstructure .vox)");
        const importing::StoreImport imported = importing::ImportModelToLocalStore(path);
        engine::Log::Info("Imported " + path + " as " + imported.storageID + " (" +
                          std::to_string(imported.summary.blocks) + " blocks)");
        if (creationsScrollView) creationsScrollView->AddCellButton(imported.storageID);
        UpdateMyCreationsTitle();
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot import " + path + ": " + e.what());
        ShowAlert(Localized("import_failed_title"), Localized("import_failed_text") + "\n" + e.what());
    }
}

// ---- Inbox ----

void Menu::OfferInboxFile(const std::string& packagePath) {
    const std::string name = std::filesystem::path(packagePath).stem().string();
    std::optional<std::string> folder;
    if (!name.empty() && name != "." && name != "..")
        folder = ExporterImporter::CompressionHandler(packagePath, false, name);
    std::optional<Database::MetaData> metaData;
    if (folder) try {
            metaData = Database::LoadMetaData(*folder, true);
        } catch (const std::exception& e) {
            engine::Log::Error("The package's metadata cannot be read: " + std::string(e.what()));
        }
    if (!folder || !metaData || !Database::LoadBrixmoldFileFromAbsolutePath(*folder)) {
        engine::Log::Error("Cannot open the package " + packagePath);
        ShowAlert(Localized("inbox_failed_title"), Localized("inbox_failed_text"));
        return;
    }
    ShowOffer(*folder);
}

void Menu::ShowOffer(const std::string& folder) {
    loadInboxFilePath = folder;
    std::optional<Database::MetaData> metaData = Database::LoadMetaData(folder, true);
    const std::string title =
        metaData && metaData->name ? *metaData->name : std::filesystem::path(folder).filename().string();
    app::SetLabelText(gameObject().scene(), "LoadInboxFileName", title);
    ToggleDismissButton(false);
    ToggleLoadInboxMenu(false);
}

void Menu::ConfirmLoadFromInbox() {
    if (loadInboxFilePath.empty()) return;
    std::optional<Database::MetaData> metaData;
    try {
        metaData = Database::LoadMetaData(loadInboxFilePath, true);
    } catch (const std::exception& e) {
        engine::Log::Error("The package's metadata cannot be read: " + std::string(e.what()));
    }
    if (!metaData) return;
    fileExtensionLoad() = true;
    absoluteLoadPath() = loadInboxFilePath;
    activeItem() = Item{metaData->name, nullptr, loadInboxFilePath, true};
    ToggleLoadInboxMenu(true);
    NewButtonClicked();
}

// ---- Hand-over ----

void Menu::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != "Editor" && scene.name() != "ARViewer") return;
    engine::GameObject* object = scene.Find("Creation");
    Creation* creation = object ? object->GetComponent<Creation>() : nullptr;
    if (!creation || !creation->Editor()) {
        engine::Log::Warning("The scene \"" + scene.name() + "\" has no \"Creation\" to open");
        return;
    }
    const Item& item = activeItem();
    const bool fromInbox = scene.name() == "Editor" && fileExtensionLoad();
    try {
        const bool loaded = fromInbox ? creation->Editor()->Load(absoluteLoadPath(), true)
                                      : creation->Editor()->Load(item.storageID, false);
        if (!loaded) engine::Log::Warning("No creation file for \"" + item.storageID + "\"");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cannot open the creation: ") + e.what());
    }
    // A package from the inbox joins the store only when the user saves it, so leaving asks to save.
    if (fromInbox) {
        creation->Editor()->LocalStorageID.reset();
        if (::MinecraftGUI* gui = Utilities::MinecraftGUI()) gui->SetCreationHasBeenLoadedFromInbox(true);
    }
    if (item.itemTitle) creation->Editor()->MetaData.name = item.itemTitle;
}
