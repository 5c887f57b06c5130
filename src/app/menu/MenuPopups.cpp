// The main menu's popups, the alert and the loading panels, and the order panel the print client fills.
#include "app/menu/Menu.h"

#include <filesystem>

#include "app/menu/MenuNames.h"
#include "app/shell/SoundEffects.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace app::menu_names;

// ---- Popups ----

void Menu::TogglePopup(const char* panel, bool Open, bool withDismiss, bool soundOnOpen, bool soundOnClose) {
    // Open is the state the popup is in now, not the one wanted: true closes it, false opens it.
    // ToggleRateMenu(false) thus shows the dismiss layer and then the panel, while
    // ToggleRateMenu(true) hides the panel.
    if (Open) {
        if (soundOnClose) PlaySound(AudioEnum::Up);
        panels_.Hide(panel);
        // The panel has to be hidden before this test, or it would count itself as an open popup
        // and the dismiss layer would stay. withDismiss takes the layer away even while another
        // popup is open.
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
// Unlike its neighbours this passes true both ways, so closing it removes the dismiss layer
// unconditionally, and both directions play the sound.
void Menu::ToggleMoreMenu(bool Open) {
    TogglePopup(kMorePanel, Open, true, true, true);
}
// Follows the same convention as the popups: true hides the layer, false shows it.
void Menu::ToggleDismissButton(bool Open) {
    Open ? panels_.Hide(kDismissButton) : panels_.Show(kDismissButton);
}
// Opens silently and without the dismiss layer, but closing it still removes a layer left behind
// when no other popup is up.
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
    // The rest prepares the panel for a new opening: the save button comes back and the field
    // starts with the name now shown for the creation.
    if (Open) return;
    ::Editor* editor = creationObject ? creationObject->Editor() : nullptr;
    if (editor && editor->SaveButton) editor->SaveButton->SetActive(true);
    if (auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField))
        field->SetTextWithoutNotify(CreationText());
}

void Menu::ToggleDuplicateMenu(bool Open) {
    TogglePopup(kDuplicatePanel, Open, !Open, true, false);
    if (Open) return;
    // The confirm button is made active at each opening, whatever state the previous use left it
    // in.
    SetActive(kDuplicateConfirmButton, true);
    if (auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField2))
        field->SetTextWithoutNotify(CreationText());
}

// The dismiss layer and the two loading panels don't count as popups here. If the layer counted,
// it would keep itself on screen, since TogglePopup hides it only when this returns false.
bool Menu::AnyPopupShown() const {
    for (const char* panel : kPopups) {
        // The string_view makes the comparisons below go by text; two plain char pointers would be
        // compared by address.
        const std::string_view name(panel);
        if (name != kDismissButton && name != kLoadingPanel && name != kLoadingCogsPanel &&
            panels_.IsShown(name))
            return true;
    }
    return false;
}

// Hides the dismiss layer along with the popups but leaves both loading panels alone, so work in
// progress stays visible.
void Menu::CloseAllPopups() {
    for (const char* panel : kPopups)
        if (std::string_view(panel) != kLoadingPanel && std::string_view(panel) != kLoadingCogsPanel)
            panels_.Hide(panel);
}

// Both texts are set before the panel appears, so an earlier alert's words are never shown with
// it.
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
    // Reads the name from the label on screen, so the result is whatever the label holds now, or
    // empty when the scene has no such label.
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
    // Set without notifying: NetworkCall puts the slider back itself and asks for the price
    // separately, so a notification would ask twice.
    if (auto* slider = ComponentOn<engine::ui::Slider>(gameObject().scene(), "PrintSizeSlider"))
        slider->SetValueWithoutNotify(value);
}
void Menu::ShowThumbnail(const engine::ui::Sprite& thumbnail) {
    if (auto* image = ComponentOn<engine::ui::Image>(gameObject().scene(), "PrintThumbnail")) {
        // The picture is placed first and then made fully opaque, so an image that starts out
        // transparent appears only once it has something to show.
        ShowKeepingAspect(*image, thumbnail);
        image->color.w = 1.0f;
    }
}
