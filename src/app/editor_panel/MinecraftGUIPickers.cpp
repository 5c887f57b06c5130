// The block and object pickers of the editor panel.
#include "app/editor_panel/MinecraftGUI.h"
#include "app/editor_panel/PickerContent.h"
#include "app/editor_panel/SelectionData.h"
#include "app/shell/AssetTextures.h"
#include "app/shell/SoundEffects.h"
#include "editing/ChestObject.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The image of the first child: the block or object picture on a picker button.
engine::ui::Image* PictureOf(const engine::GameObject& button) {
    // A button without children, or whose first child has no Image, gives nullptr; both selection
    // handlers then leave the current choice as it was.
    const engine::Transform& t = button.transform();
    return t.childCount() > 0 ? t.GetChild(0).gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

// The pickers' click handlers take no argument, so they learn which button was pressed from the
// event system's current selection. The result is null when there is no event system or nothing is
// selected.
engine::GameObject* SelectedControl() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    return events ? events->currentSelectedGameObject() : nullptr;
}

}  // namespace

// Walks two levels, sections and then their buttons, and returns the first button of that kind.
// Children without BlockSelectionData are passed over. Null means the kind has no button or the
// picker's parent was not found.
engine::GameObject* MinecraftGUI::FindBlockButton(ColorCode colorCode) const {
    if (!blockButtonsParent_) return nullptr;
    const engine::Transform& parent = blockButtonsParent_->transform();
    for (int s = 0; s < parent.childCount(); ++s) {
        const engine::Transform& section = parent.GetChild(s);
        for (int b = 0; b < section.childCount(); ++b) {
            engine::GameObject& button = section.GetChild(b).gameObject();
            if (auto* data = button.GetComponent<BlockSelectionData>(); data && data->ColorCode == colorCode)
                return &button;
        }
    }
    return nullptr;
}

// A null button is looked up by colorCode; with a button given, colorCode is ignored and the
// button's own BlockSelectionData decides. All the checks come before the first write, so a button
// without data or picture leaves the shown kind, the editor's kind, the info text and the button's
// face unchanged together.
void MinecraftGUI::SetShowingBlockType(engine::GameObject* button, ColorCode colorCode) {
    if (!button) button = FindBlockButton(colorCode);
    if (!button) return;
    auto* data = button->GetComponent<BlockSelectionData>();
    engine::ui::Image* picture = PictureOf(*button);
    if (!data || !picture) return;
    currentlyShowingBlock = data->ColorCode;
    if (::Editor* editor = Editor()) editor->SelectedColorCode = data->ColorCode;
    // The text key is "Block" followed by the kind's name, so a kind named Stone looks up
    // "BlockStone".
    SetInfoText(Text(("Block" + std::string(ColorCodeName(data->ColorCode))).c_str()));
    if (menuButtonImage_) menuButtonImage_->sprite = picture->sprite;
}

void MinecraftGUI::HandleBlockSelection() {
    engine::GameObject* control = SelectedControl();
    // The selected control may be something other than a picker button, so it must carry block
    // data before anything changes.
    if (!control || !control->GetComponent<BlockSelectionData>()) return;
    // Clear is only a filler here: the button is not null, so its own kind is taken.
    SetShowingBlockType(control, ColorCode::Clear);
    ToggleBlockMenu();
    PlaySound(AudioEnum::Up);
}

// One button serves both pickers, and objectSelected decides which. Panels that share the
// DismissButton are put away first together with their flags. The order matters: their closing
// hides the DismissButton, and the opening branches below show it again, so closing them last
// would leave the picker open without it.
void MinecraftGUI::ToggleBlockMenu() {
    if (BrushSizeOpen) {
        panels_.Hide("BrushSizePanel");
        panels_.Hide("DismissButton");
        BrushSizeOpen = false;
    }
    if (OptionsOpen) {
        panels_.Hide("OptionsPanel");
        panels_.Hide("DismissButton");
        OptionsOpen = false;
    }
    panels_.Hide("SaveChangePanel");
    panels_.Hide("SavePanel");
    // Both paths of this branch return, so with an object tool the block picker's menuOpen is
    // neither read nor changed.
    if (objectSelected) {
        if (ObjectsMenuOpen) {
            ObjectsMenuOpen = false;
            panels_.Hide("DismissButton");
            panels_.Hide("ObjectsPanel");
            // ToggleObejctsItemsMenu swaps the group panel for the items panel without touching
            // ObjectsMenuOpen, so either of the two can be up at this point and both are hidden.
            panels_.Hide("ObjectsPanelItems");
            return;
        }
        PlaySound(AudioEnum::Up);
        panels_.Show("DismissButton");
        panels_.Show("ObjectsPanel");
        ObjectsMenuOpen = true;
        return;
    }
    if (menuOpen) {
        menuOpen = false;
        panels_.Hide("DismissButton");
        panels_.Hide("MenuPanel");
        return;
    }
    PlaySound(AudioEnum::Down);
    panels_.Show("DismissButton");
    panels_.Show("MenuPanel");
    menuOpen = true;
}

void MinecraftGUI::ShowObjects() {
    panels_.Show("ObjectsPanel");
}

// The items are filtered before their panel is shown, so it appears with the chosen group already
// in place. The false means that the items panel is not open yet, which makes the call open it.
void MinecraftGUI::ObjectGroupSelected(std::string objectGroupName) {
    FilterObjectButtons(objectGroupName);
    ToggleObejctsItemsMenu(false);
}

// Open is the state before the call: true puts the items panel away, false shows it in place of
// the group panel.
void MinecraftGUI::ToggleObejctsItemsMenu(bool Open) {
    if (Open) {
        panels_.Hide("ObjectsPanelItems");
        return;
    }
    PlaySound(AudioEnum::Up);
    panels_.Show("DismissButton");
    panels_.Hide("ObjectsPanel");
    panels_.Show("ObjectsPanelItems");
}

// Shows the buttons of one group and hides the others, then pads the last row with placeholders.
// Buttons of all groups stay children of the same parent, so switching groups only changes which
// are active.
void MinecraftGUI::FilterObjectButtons(const std::string& objectGroupName) {
    if (!objectButtonsParent_) return;
    const engine::Transform& parent = objectButtonsParent_->transform();
    int count = 0;
    std::vector<engine::GameObject*> placeholders;
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::GameObject& child = parent.GetChild(i).gameObject();
        if (auto* data = child.GetComponent<ObjectSelectionData>();
            data && data->ObjectGroup == objectGroupName) {
            child.SetActive(true);
            ++count;
        } else if (child.name == "Placeholder") {
            // How many placeholders are needed depends on the final count, so they are collected
            // now and switched after the loop.
            placeholders.push_back(&child);
        } else {
            child.SetActive(false);
        }
    }
    // A group named "Tree" would take its title from the key "ObjectsTreeTitle".
    if (packageTitle_) packageTitle_->text = Text(("Objects" + objectGroupName + "Title").c_str());
    const int fill = app::PlaceholdersFor(count, app::kObjectRow);
    // The first fill placeholders are turned on and the rest off: with five of them and a fill of
    // 2, indexes 0 and 1 show and 2 to 4 hide. Switching off matters as much as switching on,
    // since an earlier group may have needed more.
    for (size_t i = 0; i < placeholders.size(); ++i) placeholders[i]->SetActive(static_cast<int>(i) < fill);
}

void MinecraftGUI::HandleObjectSelection() {
    PlaySound(AudioEnum::Up);
    engine::GameObject* control = SelectedControl();
    auto* data = control ? control->GetComponent<ObjectSelectionData>() : nullptr;
    engine::ui::Image* picture = control ? PictureOf(*control) : nullptr;
    if (!data || !picture) return;
    // Group and ID are joined into one name, so group "Tree" with ID "1" is parsed as "Tree1". An
    // unknown name ends here, before the editor or the panel has changed.
    const std::optional<ChestObject> object = ChestObjects::Parse(data->ObjectGroup + data->ObjectID);
    if (!object) {
        engine::Log::Info("Invalid object ID.");
        return;
    }
    if (::Editor* editor = Editor()) {
        // The number and the model path describe the same object and are set together; changing
        // one alone would make them disagree.
        editor->SelectedObject = static_cast<int32_t>(*object);
        editor->objectPath = "ObjectModels/" + data->ObjectGroup + "/" + data->ObjectID;
    }
    SetInfoText(Text((data->ObjectGroup + data->ObjectID).c_str()));
    if (menuButtonImage_) {
        // The w component is the alpha, which must be 1 for the picked object's picture to show
        // fully on the menu button.
        menuButtonImage_->color.w = 1.0f;
        menuButtonImage_->sprite = picture->sprite;
    }
    // The picked object is what the next touch stamps: the picker goes away.
    DismissMenus();
}
