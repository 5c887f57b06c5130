// The main menu's navigation between the start screen, the root menu, the creations panel, the detail
// panel and settings, with the settings' switches.
#include "app/menu/Menu.h"

#include <filesystem>

#include "app/browser/CreationCellButton.h"
#include "app/browser/CreationsScrollView.h"
#include "app/menu/CreationPanel.h"
#include "app/menu/MenuNames.h"
#include "app/shell/AssetTextures.h"
#include "app/shell/ScreenArea.h"
#include "app/shell/SoundEffects.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/OpenUrl.h"
#include "storage/Database.h"

using namespace app::menu_names;

// ---- Navigation ----

void Menu::Raise(const char* trigger) {
    // Without an animator the trigger is skipped, yet the rest of the calling handler still does
    // its work.
    if (menuAnim_) menuAnim_->SetTrigger(trigger);
}
// The menu has a second pair of animations for screens whose safe area differs from the full
// screen. Showing and hiding make the same test, so both halves come from the same pair.
void Menu::RaiseShowMenu() {
    Raise(ScreenArea::SafeAreaDiffers() ? "ShowButtonContainerIPHONEX" : "ShowMenu");
}
void Menu::RaiseHideButtonContainer() {
    Raise(ScreenArea::SafeAreaDiffers() ? "HideButtonContainerIPHONEX" : "HideButtonContainer");
}
void Menu::SetActive(const char* name, bool active) {
    // A name the scene doesn't have is passed over silently, which lets handlers run in scenes
    // without that object.
    if (engine::GameObject* object = gameObject().scene().Find(name)) object->SetActive(active);
}

void Menu::StartButtonClicked() {
    PlaySound(AudioEnum::Up);
    SetActive("StartButton", false);
    RaiseShowMenu();
    if (startScreenModel) startScreenModel->SetActive(true);
}

// Reverses StartButtonClicked. The start button's own state tells whether the root menu is up: it
// is inactive from the click until this call, so a second call returns early and doesn't raise the
// hide trigger again. The lookup must therefore find inactive objects too.
void Menu::DismissStartMenu() {
    engine::GameObject* start = gameObject().scene().Find("StartButton");
    if (!start || start->activeSelf()) return;
    start->SetActive(true);
    RaiseHideButtonContainer();
}

// Puts up the loading panel and records the wanted scene in LoadScene; the scene is not loaded in
// this method.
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

// "My Creations" always opens on the user's own tab, whichever tab the panel was left on; "Inspiration"
// opens the same panel on the featured tab.
void Menu::MymakingsButtonClicked() {
    OpenCreationsPanel("mine");
}

void Menu::InspirationButtonClicked() {
    OpenCreationsPanel("featured");
}

// Shared way into the creations panel. The button container goes out as the panel comes in, and
// creationListOpen is set to match, as HideMymakingsClicked and the detail panel's handlers also
// do. TabScrollContent then fills in the title, the visible list and the tab highlight.
void Menu::OpenCreationsPanel(const std::string& tab) {
    PlaySound(AudioEnum::Up);
    RaiseHideButtonContainer();
    Raise("ShowMakings");
    creationListOpen = true;
    if (startScreenModel) startScreenModel->SetActive(true);
    TabScrollContent(tab);
}

void Menu::HideMymakingsClicked() {
    Raise("HideMakings");
    RaiseShowMenu();
    creationListOpen = false;
    PlaySound(AudioEnum::Up);
    SetRootMenuItemsActive(true);
    // The root menu shows the demo only, never the detail panel's creation.
    if (creationPanelModel) creationPanelModel->SetActive(false);
    if (startScreenModel) startScreenModel->SetActive(true);
}

// The settings panel takes the place of the button container, so two triggers are raised here and
// the opposite two in HideSettingButtonClicked.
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

// The detail panel parks the creations panel off screen: the closing swipe waits until it is back.
void Menu::ShowCreationClicked() {
    Raise("ShowCreation");
    PlaySound(AudioEnum::Up);
    // Cleared while the detail panel covers the list; HideCreationClicked sets it again.
    creationListOpen = false;
    if (creationPanelModel) creationPanelModel->SetActive(true);
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // The clicked cell is not passed in but read from the event system's current selection, so
    // this must run while the cell is still selected. With no event system or no selection the
    // panel still opens, but no cell is told of the click.
    if (engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr)
        if (engine::GameObject* cell = gameObject().scene().Find(selected->name))
            if (auto* button = cell->GetComponentInChildren<CreationCellButton>()) button->CreationClicked();
    // Both angles are reset so that every creation opens facing the same way, however the previous
    // one was turned.
    rotationY = 0.0f;
    manualRotationY = 180.0f;
    if (startScreenModel) startScreenModel->SetActive(false);
}

// Goes back one level, to the creations list and not to the root menu: the demo model replaces the
// creation's model and the list counts as open again.
void Menu::HideCreationClicked() {
    Raise("HideCreation");
    PlaySound(AudioEnum::Up);
    creationListOpen = true;
    if (creationPanelModel) creationPanelModel->SetActive(false);
    if (startScreenModel) startScreenModel->SetActive(true);
    SetRootMenuItemsActive(true);
}

void Menu::SetRootMenuItemsActive(bool active) {
    // Entries may be null and are skipped.
    for (engine::GameObject* object : rootMenuItems)
        if (object) object->SetActive(active);
}

void Menu::SetTabAlpha(const char* label, float alpha) {
    if (auto* text = ComponentOn<engine::ui::Graphic>(gameObject().scene(), label)) text->color.w = alpha;
}

// Switches the one creations panel between its two lists. Titles, tab opacity, the active list and
// the scroll view's content change together, so a caller needs only the tab's name.
void Menu::TabScrollContent(const std::string& tab) {
    const bool mine = tab == "mine";
    // An unknown tab name changes nothing. Past this line, not "mine" means "featured", which the
    // choices below rely on.
    if (!mine && tab != "featured") return;
    SetTabAlpha("TabLeftText", mine ? 1.0f : kFadedTab);
    SetTabAlpha("TabRightText", mine ? kFadedTab : 1.0f);
    if (userCreationRect_) userCreationRect_->gameObject().SetActive(mine);
    if (featuredCreationRect_) featuredCreationRect_->gameObject().SetActive(!mine);
    if (creationsScrollView)
        if (auto* scroll = creationsScrollView->gameObject().GetComponent<engine::ui::ScrollRect>()) {
            // Both lists share one scroll view, so its content has to follow the active list.
            // Movement is stopped before the position is set; otherwise momentum left from the
            // other list could carry the new one away from it.
            scroll->content = mine ? userCreationRect_ : featuredCreationRect_;
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(1.0f);
        }
    if (mine) {
        UpdateMyCreationsTitle();
        if (creationsScrollView) creationsScrollView->enableEmptyList();
        // Leaves before the featured part, so opening the user's own tab doesn't mark the featured
        // creations as seen.
        return;
    }
    if (auto* title = ComponentOn<engine::ui::Text>(gameObject().scene(), "MyCreationsTitle"))
        title->text = Localized("featured_creations");
    // Remembers that the featured list has been shown, and takes both attention icons away at
    // once, without waiting for the menu to be built again.
    engine::Settings::SetInt(kHasShownFeaturedCreationsKey, 1);
    SetActive("AttentionIconMyCreations", false);
    SetActive("AttentionIconFeaturedCreations", false);
    if (creationsScrollView) creationsScrollView->CheckEmptyList();
}

// The count is read from the database at each call, so the title is right only if this runs after
// a creation was added or removed.
void Menu::UpdateMyCreationsTitle() {
    if (auto* title = ComponentOn<engine::ui::Text>(gameObject().scene(), "MyCreationsTitle"))
        title->text = MyCreationsTitle(static_cast<int>(Database::GetAllLocalStorageIDs().size()));
}

// ---- Settings ----

void Menu::SetSoundsActive(engine::ui::Toggle& toggle) {
    // The choice is stored as 1 or 0 and the speaker picture is changed to match in the same step.
    engine::Settings::SetInt(kPlaySoundsKey, toggle.isOn() ? 1 : 0);
    ShowSpeaker(toggle.isOn());
}

void Menu::ShowSpeaker(bool soundsOn) {
    if (auto* speaker = ComponentOn<engine::ui::Image>(gameObject().scene(), "SoundButtonImage"))
        speaker->sprite = app::LoadSprite(soundsOn ? "Minecraft/Sound_on" : "Minecraft/Sound_off");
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
// Stores that the user was sent to the rating before leaving for the store page. In both toggles,
// true means "is open now", so these calls close the rate panel and take the dismiss layer away.
void Menu::SendUserToRating() {
    engine::Settings::SetInt(kHasSentToRatingKey, 1);
    ToggleRateMenu(true);
    ToggleDismissButton(true);
    OpenURL(kStoreUrl);
}
