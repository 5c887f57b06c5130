#pragma once
// The main menu's controller, on the menu scene's "Canvas": the start screen with the demo creation the
// camera circles, the root menu, the creations browser with its detail panel and the detail panel's
// popups, the settings panel, the rating prompt, the alert box and the loading panel. Its operations
// are bound by name in Menu.xml; navigation raises the triggers of the canvas's animator, whose states
// slide the panels in and out.
//
// Popups are never switched on and off: each rests where the scene file parks it (off screen) and is
// shown by moving it to the centre of the canvas; a Toggle...(Open) operation closes the popup when Open
// is true and opens it when false.
//
// The open request (which creation the next scene opens) outlives the menu scene; once "Editor" or
// "ARViewer" has loaded, the scene's "Creation" receives it, after the scene's components woke and before
// they start. A fresh menu holds an empty request, which opens a new creation.
#include <optional>
#include <string>
#include <vector>

#include "app/browser/Item.h"
#include "app/exports/ExportActions.h"
#include "app/menu/PrintPanel.h"
#include "app/shell/PopupPanels.h"
#include "app/shell/PressedLook.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class Creation;
class CreationPanel;
class CreationsScrollView;

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace engine::ui {
class Animator;
class RectTransform;
class Toggle;
}  // namespace engine::ui

class Menu : public engine::Component, public PrintPanel, public app::ExportScreen {
  public:
    static constexpr const char* kAppLaunchCountKey = "AppLaunchCount";
    static constexpr const char* kMainMenuAwakeCountKey = "MainMenuAwakeCount";
    static constexpr const char* kHasSentToRatingKey = "HasSentToRating";
    static constexpr const char* kHasShownFeaturedCreationsKey = "HasShownFeaturedCreations";
    static constexpr const char* kPlaySoundsKey = "PlaySounds";
    static constexpr const char* kShowPointersKey = "ShowPointers";
    // Settings of the application: where the privacy policy and the app's store page are.
    static constexpr const char* kPrivacyPolicyUrl = "https://cubeharbor.app/privacy";
    static constexpr const char* kStoreUrl = "https://cubeharbor.app/rate";

    // The request the next scene opens, and whether it is an inbox folder given by absolute path.
    static Item& activeItem();
    static bool& fileExtensionLoad();
    static std::string& absoluteLoadPath();
    // A package the operating system handed to the app (the desktop's command line); the menu offers
    // it once, when it first starts.
    static std::optional<std::string>& desktopInboxFile();

    static int AppLaunchCount();
    static int MainMenuAwakeCount();
    // The rating prompt's rule: on the 4th and 12th start and the 17th and 42nd visit, until rated.
    static bool ShouldAskForRating(int appLaunchCount, int mainMenuAwakeCount, bool hasSentToRating);
    // The title of the creations panel for n own creations (the strings "my_creations", "my_1_creation",
    // "my_x_creations" with n for "{0}").
    static std::string MyCreationsTitle(int n);

    // Scene content (Menu.xml).
    ::Creation* demoModel = nullptr;
    engine::GameObject* startScreenModel = nullptr;
    ::Creation* creationObject = nullptr;  // "Gallery Creation"
    engine::GameObject* creationPanelModel = nullptr;
    ::CreationsScrollView* creationsScrollView = nullptr;
    ::CreationPanel* CreationPanel = nullptr;
    std::vector<engine::GameObject*> rootMenuItems;
    std::vector<engine::GameObject*> crosshairs;
    engine::GameObject* ModelHolderTransform = nullptr;
    engine::GameObject* ButtonContainerTransform = nullptr;
    engine::GameObject* MenuModel = nullptr;  // "Model Holder": the point the camera circles

    std::optional<std::string> LoadScene;  // the scene to load on the next frame
    std::string loadInboxFilePath;         // the unpacked inbox folder offered for opening
    // True exactly while the creations panel is on screen: not while a detail panel has parked it off
    // screen, so the closing swipe never leaves a creation standing on the root menu.
    bool creationListOpen = false;

    float rotationY = 0.0f;
    float manualRotationY = 180.0f;
    bool dragging = false;
    engine::Vector3 lastDragPosition{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- Root menu and sub-panels ----
    void StartButtonClicked();
    void DismissStartMenu();
    void NewButtonClicked();
    void ARViewerButtonClicked();
    void MymakingsButtonClicked();
    void HideMymakingsClicked();
    void SettingButtonClicked();
    void HideSettingButtonClicked();
    void InspirationButtonClicked();
    void ShowCreationClicked();
    void HideCreationClicked();
    void SetRootMenuItemsActive(bool active);
    void TabScrollContent(const std::string& tab);
    void UpdateMyCreationsTitle();

    // ---- Settings ----
    void SetSoundsActive(engine::ui::Toggle& toggle);
    void SetPointersActive(engine::ui::Toggle& toggle);
    void OpenURL(const std::string& url);
    void OpenPrivacyPolicy();
    void SendUserToRating();

    // ---- Popups ----
    void ToggleRateMenu(bool Open);
    void ToggleMoreMenu(bool Open);
    void ToggleDismissButton(bool Open) override;
    void ToggleLoadInboxMenu(bool Open);
    void TogglePrintMenu(bool Open) override;
    void ToggleSaveMenu(bool Open);
    void ToggleOrderPrintMenu(bool Open) override;
    void ToggleDuplicateMenu(bool Open);
    void ToggleDeleteMenu(bool Open);
    void ToggleMinecraftMenu(bool Open);
    void ToggleDeleteAllMenu(bool Open);
    // The dismiss layer's own click: every popup back to rest.
    void CloseAllPopups();
    void ShowAlert(const std::string& title, const std::string& details) override;
    void HideAlert();
    void ShowLoadingCogs();
    void HideLoadingCogs() override;
    bool IsPanelShown(const std::string& panel) const { return panels_.IsShown(panel); }

    // ---- The order panel, for the print-order client ----
    std::string CreationText() const override;
    void SetSizeText(const std::string& text) override;
    void SetPriceText(const std::string& text) override;
    void SetSliderValue(float value) override;
    void ShowThumbnail(const engine::ui::Sprite& thumbnail) override;

    // ---- The detail panel's actions ----
    // The rename field changed: the confirm button only for a non-empty name.
    void SaveNameChanged();
    void DuplicateNameChanged();
    void RenameCreation();
    void DuplicateCreation();
    void DeleteCreationCell();
    void DeleteAll();
    void UpdateCreationsScrollView();
    // A featured creation was kept under this new storage ID.
    void CopyKept(const std::string& storageID);

    // ---- Import ----
    // The import panel: a model file (.nbt .schem .litematic .mcstructure .vox), a picture (.png .jpg) or
    // a world (its folder, a .zip or .mcworld: the blocks around its spawn) whose path the user types
    // becomes a new own creation, shown first in the list; a package (.mcharbor) is offered as an inbox
    // file. What cannot be read shows the alert and adds nothing: the alert says in the user's language
    // whether the file could not be opened, is of a kind that is not imported, or is damaged; the
    // technical reason goes to the log.
    void ToggleImportMenu(bool Open);
    // The Import button: the device's file picker where there is one (the page), else the panel that
    // takes a path (the desktop).
    void ImportClicked();
    void ImportPathChanged();
    void ImportModelClicked();
    void ImportFile(const std::string& path);
    engine::Routine ImportRoutine(std::string path);
    // The alert of a failed import in the user's language (the reason's string), the technical line in
    // the log.
    void ReportImportFailure(const std::string& path, const std::string& technical, const char* reasonKey);

    // ---- Inbox ----
    // Unpacks a package file and offers it; a package that does not unpack shows the alert.
    void OfferInboxFile(const std::string& packagePath);
    void ConfirmLoadFromInbox();

    // The hand-over of the open request (subscribed once, by the first scene's menu).
    static void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

  protected:
    // The export actions ("shouldExportSTL", ...) act on "Gallery Creation", the detail panel's creation.
    void OpenMinecraftPanel() override { ToggleMinecraftMenu(false); }

  private:
    void AttachExports();
    void RequestScene(const std::string& name);
    void Raise(const char* trigger);
    void RaiseShowMenu();
    void RaiseHideButtonContainer();
    void TogglePopup(const char* panel, bool Open, bool withDismiss, bool soundOnOpen, bool soundOnClose);
    void UpdatePointers();
    void TurnDemo();
    void ParallaxAndOrbit();
    // How far the root menu has risen from its place on the start screen, in screen pixels.
    float ButtonContainerRise() const;
    void LoadDemoModel();
    void SetTabAlpha(const char* label, float alpha);
    void OpenCreationsPanel(const std::string& tab);
    // The speaker of the sound switch shows whether sounds play.
    void ShowSpeaker(bool soundsOn);
    void ShowOffer(const std::string& folder);
    void SetActive(const char* name, bool active);
    bool AnyPopupShown() const;

    app::PopupPanels panels_;
    app::PressedLook pressedLook_;
    engine::ui::Animator* menuAnim_ = nullptr;
    engine::ui::RectTransform* userCreationRect_ = nullptr;
    engine::ui::RectTransform* featuredCreationRect_ = nullptr;
    std::vector<engine::Vector3> crosshairsStartPositions_;
    engine::Vector3 modelHolderStartPosition_{0.0f};
    float buttonContainerRestY_ = 0.0f;     // its anchored height on the start screen
    engine::GameObject* clouds_ = nullptr;  // the clouds' ring around the demo
};
