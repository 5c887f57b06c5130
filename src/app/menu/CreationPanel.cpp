/*
 * Shows the chosen creation and carries out the actions offered for it. A click stores the cell
 * and a copy of its item; UpdateCreationPanel then sets the buttons, description, name and model
 * from that copy alone. The edit and AR actions put the copy into Menu::activeItem() before they
 * call the menu. item_.absolutePath separates featured creations from own ones throughout, and
 * loadedModel spares the gallery editor a second load of what it already holds.
 */
#include "app/menu/CreationPanel.h"

#include "app/browser/CreationCellButton.h"
#include "app/localisation/Language.h"
#include "app/menu/Menu.h"
#include "app/shell/SceneServices.h"
#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ARSupport.h"
#include "storage/Database.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Without a string table the key itself is shown.
std::string Localized(const char* key) {
    const ::Language* language = Utilities::Language();
    return language ? language->GetString(key) : std::string(key);
}

}  // namespace

// Returns a reference to one shared function, so assigning to it changes the answer for every
// later call.
std::function<bool()>& CreationPanel::ARSupported() {
    static std::function<bool()> supported = [] { return Utilities::ARKitIsSupported(); };
    return supported;
}

// Without AR the button goes and the panel shrinks by 76 units in height to close the gap: a size
// delta of 400 becomes 324.
void CreationPanel::Start() {
    if (ARSupported()()) return;
    SetActive(ARButton, false);
    if (ButtonsPanel)
        if (auto* rect = ButtonsPanel->GetComponent<engine::ui::RectTransform>())
            rect->SetSizeDelta(rect->sizeDelta() - engine::Vector2(0.0f, 76.0f));
}

void CreationPanel::CreationClicked(CreationCellButton& cell) {
    SetCellButton(&cell);
    UpdateCreationPanel();
    if (menu) menu->SetRootMenuItemsActive(false);
}

void CreationPanel::CellGone(CreationCellButton& cell) {
    // Only the pointer is dropped. item_ and hasItem_ stay, so the actions still work after the
    // list has been rebuilt.
    if (cellButton_ == &cell) SetCellButton(nullptr);
}

void CreationPanel::SetCellButton(CreationCellButton* cell) {
    cellButton_ = cell;
    if (!cell) return;
    item_ = cell->item;
    item_.itemImage = nullptr;  // the cell's picture stays the cell's
    hasItem_ = true;
}

void CreationPanel::Follow(const std::string& storageID, const std::string& title) {
    cellButton_ = nullptr;
    item_.storageID = storageID;
    item_.itemTitle = title;
    item_.absolutePath = false;
    // Marks the new ID as already loaded: when "A" becomes "B", the next LoadModel finds "B" and
    // leaves the editor as it is.
    loadedModel = storageID;
}

void CreationPanel::UpdateCreationPanel() {
    const bool featured = item_.absolutePath;
    for (engine::GameObject* object : CreationPanelItems) SetActive(object, !featured);
    SetActive(CopyButton, featured);
    // Must come after the loop, which can switch the AR button back on as one of the panel items.
    if (!featured && !ARSupported()()) SetActive(ARButton, false);
    ShowDescription();
    ChangePanelName();
    LoadModel();
}

void CreationPanel::ShowDescription() {
    if (!DescriptionText) return;
    std::string description;
    // Own creations skip the read and get an empty text, which also wipes the description of a
    // featured one shown before. A failed read does the same and is logged.
    if (item_.absolutePath) try {
            if (auto metaData = Database::LoadMetaData(item_.storageID, true))
                description = metaData->description.value_or("");
        } catch (const std::exception& e) {
            engine::Log::Warning("Cannot read the description of \"" + item_.storageID + "\": " + e.what());
        }
    DescriptionText->text = description;
}

void CreationPanel::ChangePanelName() {
    engine::GameObject* holder = gameObject().scene().Find("CreationText");
    if (!holder) return;
    auto* text = holder->GetComponent<engine::ui::Text>();
    if (!text) text = holder->GetComponentInChildren<engine::ui::Text>();
    if (text) text->text = item_.itemTitle.value_or("");
}

::Editor* CreationPanel::GalleryEditor() const {
    engine::GameObject* gallery = gameObject().scene().Find("Gallery Creation");
    auto* creation = gallery ? gallery->GetComponent<Creation>() : nullptr;
    return creation ? creation->Editor() : nullptr;
}

void CreationPanel::LoadModel() {
    // loadedModel starts without a value, so the first call always gets past this check.
    if (loadedModel == item_.storageID) return;
    ::Editor* editor = GalleryEditor();
    // Returns before the ID is recorded, so a later call tries again.
    if (!editor) return;
    try {
        editor->Load(item_.storageID, item_.absolutePath);
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot show \"" + item_.storageID + "\": " + e.what());
        editor->Load("", false);
    }
    // Recorded after a failed load too, so the same creation is not tried again on each update,
    // only after another one has been loaded.
    loadedModel = item_.storageID;
    // Counted after the load, so the number belongs to what the editor now holds.
    const size_t blocks = editor->blockEditor ? editor->blockEditor->GetActiveBlocks().size() : 0;
    if (BlocksCounterText) BlocksCounterText->text = Localized("blocks_x") + std::to_string(blocks);
}

void CreationPanel::EditClicked() {
    if (!hasItem_ || !menu) return;
    // Set before the menu is called, because the scene-loaded hand-over reads the creation to open
    // from there.
    Menu::activeItem() = item_;
    menu->NewButtonClicked();
}

void CreationPanel::ARViewerClicked() {
    if (!hasItem_ || !menu) return;
    Menu::activeItem() = item_;
    menu->ARViewerButtonClicked();
}

void CreationPanel::SaveFeaturedClicked() {
    if (!hasItem_ || !item_.absolutePath) return;
    // The copy is made even without a menu; its new ID is then passed on so the menu can deal with
    // it.
    const std::optional<std::string> copy = Database::CopyFromAbsolutePath(item_.storageID);
    if (!copy || !menu) return;
    menu->CopyKept(*copy);
}
