// The editor panel's popups: options, build size, the three save panels, rename, 3D files, Minecraft,
// leaving with the save-changes question, the alert and the dismiss button that closes them all.
#include "app/editor_panel/MinecraftGUI.h"
#include "app/shell/PopupPanels.h"
#include "app/shell/SoundEffects.h"
#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Two of the save panels' fields are filled through their tag, while saving passes the names
// kSaveNoQuitField and kSaveExportField. Both the tag and the name have to lead to the same field
// in the scene.
engine::GameObject* FieldByTag(const engine::Scene& scene, const char* tag) {
    return scene.FindWithTag(tag);
}

}  // namespace

std::string MinecraftGUI::CreationName() const {
    const ::Editor* editor = Editor();
    // A missing editor, an absent name and an empty name all come out as an empty string, which
    // HasName treats as unnamed.
    return editor && editor->MetaData.name ? *editor->MetaData.name : std::string();
}

bool MinecraftGUI::HasName() const {
    return !CreationName().empty();
}

// Puts the stored name in the field without telling its listeners, so filling it does not count as
// typing. A null object or one without an InputField is skipped.
void MinecraftGUI::FillNameField(engine::GameObject* field) {
    if (auto* input = field ? field->GetComponent<engine::ui::InputField>() : nullptr)
        input->SetTextWithoutNotify(CreationName());
}

void MinecraftGUI::OpenWithDismiss(const char* panel) {
    panels_.Show("DismissButton");
    panels_.Show(panel);
}

// The DismissButton is shared by the popups. When one popup replaces another, close the old one
// before opening the new one, or this call hides the button the new one needs.
void MinecraftGUI::CloseWithDismiss(const char* panel) {
    panels_.Hide(panel);
    panels_.Hide("DismissButton");
}

// In the toggles that take a bool, Open is the state before the call: true closes the panel and
// false opens it.
void MinecraftGUI::ToggleVolumeMenu(bool Open) {
    if (Open) {
        CloseWithDismiss("VolumePanel");
        PlaySound(AudioEnum::Up);
        return;
    }
    PlaySound(AudioEnum::Up);
    const ::Editor* editor = Editor();
    if (sizeSlider_ && editor && editor->BlockEditor()) {
        // The slider's listeners are not told about this value, which is why BuildSize is set by
        // hand on the next line. Both then start from the real size, and confirming without moving
        // the slider changes nothing.
        sizeSlider_->SetValueWithoutNotify(static_cast<float>(editor->BlockEditor()->Size()));
        BuildSize = editor->BlockEditor()->Size();
    }
    if (sizeText_ && sizeSlider_) sizeText_->text = std::to_string(static_cast<int>(sizeSlider_->value()));
    OpenWithDismiss("VolumePanel");
}

void MinecraftGUI::ToggleSaveMenu(bool Open) {
    if (Open) {
        CloseWithDismiss("SavePanel");
        return;
    }
    PlaySound(AudioEnum::Up);
    OpenWithDismiss("SavePanel");
    engine::Scene& scene = gameObject().scene();
    FillNameField(scene.Find("SaveNameInputField"));
    // The button is switched on opening by the creation's stored name, not by what is typed in the
    // field afterwards.
    SetActive(scene.Find("SaveButton"), HasName());
    // This panel opens without a save-as button, even for a named creation; the other two save
    // panels offer it once there is a name.
    SetActive(scene.Find("SaveAsButton"), false);
}

void MinecraftGUI::ToggleSaveMenuNoQuit(bool Open) {
    if (Open) {
        CloseWithDismiss("SavePanelNoQuit");
        return;
    }
    PlaySound(AudioEnum::Up);
    OpenWithDismiss("SavePanelNoQuit");
    engine::Scene& scene = gameObject().scene();
    FillNameField(FieldByTag(scene, "InputFieldSaveNoQuit"));
    SetActive(scene.Find("SaveButtonNoQuit"), HasName());
    SetActive(scene.Find("SaveAsButtonNoQuit"), HasName());
}

void MinecraftGUI::ToggleSavePanelExport(bool Open) {
    if (Open) {
        CloseWithDismiss("SavePanelExport");
        return;
    }
    OpenWithDismiss("SavePanelExport");
    // The export question takes the place of the Minecraft panel, while the DismissButton stays up
    // for it.
    panels_.Hide("MinecraftPanel");
    engine::Scene& scene = gameObject().scene();
    FillNameField(FieldByTag(scene, "InputFieldExport"));
    SetActive(scene.Find("SaveButtonExport"), HasName());
    SetActive(scene.Find("SaveAsButtonExport"), HasName());
}

void MinecraftGUI::ToggleChangeNameMenu(bool Open) {
    if (Open) {
        CloseWithDismiss("ChangeNamePanel");
        return;
    }
    PlaySound(AudioEnum::Down);
    OpenWithDismiss("ChangeNamePanel");
    engine::Scene& scene = gameObject().scene();
    FillNameField(scene.Find("ChangeNameInputField"));
    SetActive(scene.Find("ChangeNameButton"), HasName());
}

void MinecraftGUI::TogglePrintMenu(bool Open) {
    if (Open) {
        panels_.Hide("PrintPanel");
        return;
    }
    PlaySound(AudioEnum::Up);
    OpenWithDismiss("PrintPanel");
}

void MinecraftGUI::ToggleMinecraftMenu(bool Open) {
    if (Open) {
        panels_.Hide("MinecraftPanel");
        return;
    }
    PlaySound(AudioEnum::Up);
    OpenWithDismiss("MinecraftPanel");
}

void MinecraftGUI::ToggleLeavingEditorMenu(bool Open) {
    // Noted before any return, because MenuBackButton later uses it to decide which menu follows
    // the Minecraft panel.
    backMenuButton = kBackToLeaving;
    if (Open) {
        panels_.Hide("LeavingEditorPanel");
        return;
    }
    const ::Editor* editor = Editor();
    // With no blocks placed the leaving panel is skipped, and the save-changes step decides
    // whether to ask or to leave at once.
    if (!editor || !editor->BlockEditor() || editor->BlockEditor()->GetActiveBlocks().empty()) {
        ToggleSaveChangeMenu(false);
        return;
    }
    PlaySound(AudioEnum::Up);
    OpenWithDismiss("LeavingEditorPanel");
}

void MinecraftGUI::ToggleSaveChangeMenu(bool Open) {
    if (Open) {
        CloseWithDismiss("SaveChangePanel");
        return;
    }
    PlaySound(AudioEnum::Up);
    ::Editor* editor = Editor();
    // Leaving without a question takes both conditions: no changes, and a creation that did not
    // come from the inbox. An unchanged inbox creation is therefore still asked about.
    if (editor && !editor->CheckChangesMade() && !creationHasBeenLoadedFromInbox) {
        editor->LoadMenuScene();
        return;
    }
    panels_.Hide("LeavingEditorPanel");
    OpenWithDismiss("SaveChangePanel");
}

void MinecraftGUI::ToggleOptionsMenu() {
    backMenuButton = kBackToOptions;
    // This toggle goes by OptionsOpen instead of a parameter, so code that hides OptionsPanel
    // elsewhere must clear the flag too, as ToggleBlockMenu and DismissMenus do.
    if (OptionsOpen) {
        CloseWithDismiss("OptionsPanel");
        OptionsOpen = false;
        return;
    }
    PlaySound(AudioEnum::Up);
    OpenWithDismiss("OptionsPanel");
    OptionsOpen = true;
}

// Returns from the Minecraft panel to the menu noted in backMenuButton. If neither menu was noted,
// the panel just goes away. The leaving path runs its checks again, so it can end in the
// save-changes step instead of the leaving panel.
void MinecraftGUI::MenuBackButton() {
    panels_.Hide("MinecraftPanel");
    if (backMenuButton == kBackToOptions)
        ToggleOptionsMenu();
    else if (backMenuButton == kBackToLeaving)
        ToggleLeavingEditorMenu(false);
}

// Hides every panel in the list whether or not it is shown. AlertPanel is not among them: an alert
// stays up until HideAlert. A new popup that uses the DismissButton has to be added here, or
// pressing the button would leave it open.
void MinecraftGUI::DismissMenus() {
    PlaySound(AudioEnum::Up);
    for (const char* panel :
         {"DismissButton", "PrintPanel", "ChangeNamePanel", "SavePanelNoQuit", "SavePanel", "SaveChangePanel",
          "VolumePanel", "OptionsPanel", "ObjectsPanel", "MenuPanel", "BrushSizePanel", "LoadInboxPanel",
          "MinecraftPanel", "ObjectsPanelItems", "SavePanelExport", "LeavingEditorPanel"})
        panels_.Hide(panel);
    // The flags must follow the panels. If menuOpen stayed true, the next press of the block
    // button would take the closing branch and the picker would need a second press to appear.
    ObjectsMenuOpen = menuOpen = BrushSizeOpen = OptionsOpen = false;
}

void MinecraftGUI::ShowAlert(const std::string& title, const std::string& details) {
    app::SetLabelText(gameObject().scene(), "AlertPanelTitle", title);
    app::SetLabelText(gameObject().scene(), "AlertPanelDetails", details);
    panels_.Show("AlertPanel");
}

void MinecraftGUI::HideAlert() {
    panels_.Hide("AlertPanel");
}

// BuildSize is only the pending choice until ConfirmBuildSize applies it. The cast drops the
// fraction, so 20.9 counts as 20.
void MinecraftGUI::SetSliderValueBuildSize(engine::ui::Slider& slider) {
    BuildSize = static_cast<int>(slider.value());
    if (sizeText_) sizeText_->text = std::to_string(BuildSize);
}

// Steps the slider by one through the notifying setter; BuildSize and the label are not touched
// here and depend on the slider's change handler.
void MinecraftGUI::IterateBuildSize(bool addition) {
    if (sizeSlider_) sizeSlider_->SetValue(sizeSlider_->value() + (addition ? 1.0f : -1.0f));
}

void MinecraftGUI::ConfirmBuildSize() {
    ::Editor* editor = Editor();
    // The editor is asked to resize only when the size really differs; with 32 chosen and 32 in
    // use, the panel just closes.
    if (editor && editor->BlockEditor() && BuildSize != editor->BlockEditor()->Size())
        editor->ChangeBuildSize(BuildSize);
    ToggleVolumeMenu(true);
}

void MinecraftGUI::UpdateBuildSizeLabel() {
    const ::Editor* editor = Editor();
    if (!setSizeText_ || !editor || !editor->BlockEditor()) return;
    const std::string size = std::to_string(editor->BlockEditor()->Size());
    // The label is written only when the number has changed, so repeated calls with the same size
    // leave it alone.
    if (setSizeText_->text != size) setSizeText_->text = size;
}

void MinecraftGUI::ShareCreationClicked() {
    const ::Editor* editor = Editor();
    // An absent or empty LocalStorageID counts as not saved yet, which leads to the
    // save-before-export panel.
    if (editor && editor->LocalStorageID && !editor->LocalStorageID->empty())
        exports.Request(app::ExportKind::MCBXM);
    else
        ToggleSavePanelExport(false);
}

void MinecraftGUI::ChangeNameClicked() {
    PlaySound(AudioEnum::Up);
    if (::Editor* editor = Editor()) editor->ChangeNameByInputField("ChangeNameInputField");
    CloseWithDismiss("ChangeNamePanel");
}

// Returns false only when there is no editor; the callers then stop with their panel still open.
bool MinecraftGUI::SaveWithTypedName(const char* field, bool saveAs) {
    ::Editor* editor = Editor();
    if (!editor) return false;
    // The name in the panel's field is the one the creation is saved under.
    editor->ChangeNameByInputField(field);
    editor->Save(saveAs);
    return true;
}

// Callers build this after the typed name has been handed to the editor, so it is read from the
// metadata at that point. Without an editor or a name, the second line is empty.
Toast::Message MinecraftGUI::SavedMessage() {
    const ::Editor* editor = Editor();
    return {Text("toast_saved"), editor ? editor->MetaData.name.value_or("") : std::string(),
            Toast::Kind::Done, std::nullopt};
}

void MinecraftGUI::SaveAndQuit(bool saveAs) {
    if (!SaveWithTypedName(kSaveField, saveAs)) return;
    ToggleSaveMenu(true);
    // The menu says it, once it is there.
    Toast::TellNextScene(SavedMessage());
    // The editor needs no null check here, since SaveWithTypedName has already returned false
    // without one.
    Editor()->LoadMenuScene();
}

void MinecraftGUI::SaveWithoutQuitting(bool saveAs) {
    if (!SaveWithTypedName(kSaveNoQuitField, saveAs)) return;
    ToggleSaveMenuNoQuit(true);
    // The editor scene stays open, so the toast goes to this scene and not to the next one as in
    // SaveAndQuit.
    Toast::Tell(gameObject().scene(), SavedMessage());
}

void MinecraftGUI::SaveAndShare(bool saveAs) {
    if (!SaveWithTypedName(kSaveExportField, saveAs)) return;
    ToggleSavePanelExport(true);
    exports.Request(app::ExportKind::MCBXM);
}

// Does nothing unless the question is on screen. The question is closed before the save panel
// opens, because closing hides the shared DismissButton and opening brings it back.
void MinecraftGUI::AnswerSaveChanges() {
    if (!panels_.IsShown("SaveChangePanel")) return;
    ToggleSaveChangeMenu(true);
    ToggleSaveMenu(false);
}
