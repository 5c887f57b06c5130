/*
 * Runs the block editor's screen: it turns button and slider events into calls on the creation's
 * Editor and keeps pictures, labels and panels in line with the result. Awake finds the controls
 * by name and builds the pickers, Start records where the panels rest and sets the opening state,
 * and Update refreshes what can change from outside. Controls are looked up once and kept as
 * pointers; one the scene lacks stays null, so code tests a control before using it. The flags for
 * open menus must change together with the panels they stand for.
 */
#include "app/editor_panel/MinecraftGUI.h"

#include <cstdlib>

#include "app/editor_panel/PickerContent.h"
#include "app/localisation/Language.h"
#include "app/shell/AssetTextures.h"
#include "app/shell/SceneServices.h"
#include "app/shell/ScreenArea.h"
#include "app/shell/SoundEffects.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "storage/FileNames.h"

namespace {

// Gives null both when no object has the name and when the object lacks the component, so callers
// need a single test.
template <class T>
T* Find(const engine::Scene& scene, const std::string& name) {
    engine::GameObject* object = scene.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

engine::ui::RectTransform* RectOf(engine::ui::Image* image) {
    return image ? image->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Grey levels are written as 0 to 255 values and divided down to the 0 to 1 range that Color
// takes.
const engine::Color kTabActive{60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1.0f};
const engine::Color kTabInactive{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1.0f};
const engine::Color kTabPanelBehind{220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The position in this array is the tool's index in toolImages_, and Start takes index 0 for the
// draw tool. The strings are searched for as they stand, odd spelling included, so they must match
// the object names in the scene.
const std::array<const char*, MinecraftGUI::kToolCount>& MinecraftGUI::ToolButtonNames() {
    static const std::array<const char*, kToolCount> names = {
        "DrawButton", "EreaseButton", "PaintButton", "FillButton",   "ExtrudeButton",   "RaiseButton",
        "MoveButton", "RotateButton", "CopyButton",  "ObjectButton", "EyedropperButton"};
    return names;
}

// Runs in the same order as ToolButtonNames: entry i is the picture for button i, so a change to
// one array needs the same change in the other.
const std::array<const char*, MinecraftGUI::kToolCount>& MinecraftGUI::ToolSprites() {
    static const std::array<const char*, kToolCount> sprites = {
        "Minecraft/Draw",    "Minecraft/Erase",        "Minecraft/Paint",     "Minecraft/Fill",
        "Minecraft/Extrude", "Minecraft/Raise Ground", "Minecraft/Move 2",    "Minecraft/Rotate",
        "Minecraft/Copy 2",  "Minecraft/Object",       "Minecraft/Eyedropper"};
    return sprites;
}

::Editor* MinecraftGUI::Editor() const {
    return creation ? creation->Editor() : nullptr;
}

// Falls back to the key itself when there is no language or the text is empty, so a label is never
// blank because of a missing translation.
std::string MinecraftGUI::Text(const char* key) const {
    const ::Language* language = Utilities::Language();
    std::string text = language ? language->GetString(key) : std::string();
    return text.empty() ? key : text;
}

void MinecraftGUI::SetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void MinecraftGUI::Awake() {
    if (engine::Renderer* renderer = engine::Renderer::Active()) renderer->settings.shadowDistance = 10.0f;
    // A creation that has already been assigned is kept; the scene is searched only without one.
    if (!creation) creation = gameObject().scene().FindObjectOfType<::Creation>();
    // Has to come before BuildPickers, which fills the parents found here and skips those that are
    // null.
    FindControls();
    BuildPickers();
    currentlyShowingBlock = ColorCode::Stone;
    if (ScreenArea::SafeAreaDiffers()) {
        // The notched phones' layout: the top row below the notch, the tools above the home indicator.
        if (auto* canvas = gameObject().GetComponent<engine::ui::Canvas>())
            ScreenArea::FitToSafeArea(*canvas);
    }
}

void MinecraftGUI::FindControls() {
    const engine::Scene& scene = gameObject().scene();
    for (int i = 0; i < kToolCount; ++i)
        toolImages_[i] = Find<engine::ui::Image>(scene, ToolButtonNames()[i]);
    toolPanelContainer_ = scene.Find("ToolPanelContainer");
    // The order counts: RecordPanels stores each panel's position under the same index in
    // advancedPanelPositions_.
    advancedPanels_ = {scene.Find("AdvancedDrawPanel"), scene.Find("AdvancedMovePanel"),
                       scene.Find("AdvancedCopyPanel")};
    menuButtonImage_ = Find<engine::ui::Image>(scene, "MenuButtonImage");
    menuButtonHint_ = scene.Find("MenuButtonObjectHint");
    blockButtonsParent_ = scene.Find("BlockButtonsParent");
    objectButtonsParent_ = scene.Find("ObjectButtonsParent");
    packageTitle_ = Find<engine::ui::Text>(scene, "PackageTitle");
    brushSizeImage_ = Find<engine::ui::Image>(scene, "BrushSizeImage");
    const std::array<const char*, kBrushSizes> sizes = {"BrushSizeOne",  "BrushSizeTwo",  "BrushSizeThree",
                                                        "BrushSizeFour", "BrushSizeFive", "BrushSizeSix",
                                                        "BrushSizeSeven"};
    for (int i = 0; i < kBrushSizes; ++i) brushSizeImages_[i] = Find<engine::ui::Image>(scene, sizes[i]);
    sphereTab_ = Find<engine::ui::Image>(scene, "SphereTab");
    cubeTab_ = Find<engine::ui::Image>(scene, "CubeTab");
    sphereTabPanel_ = Find<engine::ui::Image>(scene, "SphereTabPanel");
    cubeTabPanel_ = Find<engine::ui::Image>(scene, "CubeTabPanel");
    infoText_ = Find<engine::ui::Text>(scene, "InfoText");
    infoPanel_ = scene.Find("InfoTextPanel");
    // When the scene has no separate panel, the text's own object takes its place. So infoPanel_
    // is set whenever infoText_ is, and SetInfoText and Update rely on this by testing infoText_
    // alone.
    if (!infoPanel_ && infoText_) infoPanel_ = &infoText_->gameObject();
    soundButtonImage_ = Find<engine::ui::Image>(scene, "SoundButtonImage");
    sizeImage_ = Find<engine::ui::Image>(scene, "SizeImage");
    exitButtonImage_ = Find<engine::ui::Image>(scene, "ExitButtonImage");
    sizeSlider_ = Find<engine::ui::Slider>(scene, "SizeSlider");
    sizeText_ = Find<engine::ui::Text>(scene, "SizeText");
    setSizeText_ = Find<engine::ui::Text>(scene, "SetSizeText");
    freeformPanel_ = scene.Find("FreeformPanel");
    toolOptions_ = scene.Find("ToolOptions");
    // The title is searched for beneath MenuPanel, not in the whole scene, because a name as
    // common as Title could belong to another panel.
    if (engine::GameObject* picker = scene.Find("MenuPanel"))
        if (engine::Transform* title = picker->transform().Find("Title"))
            pickerTitle_ = title->gameObject().GetComponent<engine::ui::Text>();
    // The parent of the block buttons is the window they scroll in; ShowPickerGroup reads its
    // scroll position and top edge.
    if (blockButtonsParent_ && blockButtonsParent_->transform().parent())
        blockView_ =
            blockButtonsParent_->transform().parent()->gameObject().GetComponent<engine::ui::RectTransform>();
}

void MinecraftGUI::BuildPickers() {
    engine::Scene& scene = gameObject().scene();
    if (blockButtonsParent_) {
        // A group without a title key still gets an entry, an empty string, so that a group's
        // number remains its index in this list.
        blockGroupTitles_.clear();
        for (const app::BlockGroup& group : app::BlockGroups())
            blockGroupTitles_.push_back(group.titleKey ? Text(group.titleKey) : std::string());
        app::BuildBlockPicker(scene, blockButtonsParent_->transform(), blockGroupTitles_);
    }
    if (objectButtonsParent_) {
        // The names form one flat list, group after group in the order of their ids. Each key is
        // the group's name followed directly by the id. The joined string is a temporary that
        // lives until Text returns, and Text gives back a string of its own.
        std::vector<std::string> names;
        for (const app::ObjectGroup& group : app::ObjectGroups())
            for (const char* id : group.ids) names.push_back(Text((std::string(group.name) + id).c_str()));
        app::BuildObjectButtons(scene, objectButtonsParent_->transform(), names);
    }
}

void MinecraftGUI::RecordPanels() {
    engine::Scene& scene = gameObject().scene();
    // The rest positions are where the layout puts the authored rectangles (measuring texts needs the
    // screens' font; without one, as on the command line, nothing is shown anyway).
    if (engine::ui::DefaultFont()) engine::ui::RunLayout(scene);
    // A child of this object is preferred to an object of the same name elsewhere in the scene,
    // and a name found in neither place is skipped. Panels that later code shows or hides by name
    // are recorded here.
    for (const char* name :
         {"OptionsPanel", "AlertPanel", "BrushSizePanel", "SavePanel", "SavePanelNoQuit", "SavePanelExport",
          "PrintPanel", "DismissButton", "ObjectsPanel", "ObjectsPanelItems", "VolumePanel", "LoadInboxPanel",
          "SaveChangePanel", "ChangeNamePanel", "MinecraftPanel", "LeavingEditorPanel", "MenuPanel"})
        if (engine::Transform* own = transform().Find(name))
            panels_.Record(name, own->gameObject());
        else if (scene.Find(name))
            panels_.Record(scene, name);
    // A missing object or one without a rectangle gives the position (0, 0) instead of failing.
    auto pixels = [](engine::GameObject* object) {
        auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
        return rect ? rect->pixelPosition() : engine::Vector2(0.0f);
    };
    toolPanelPosition_ = pixels(toolPanelContainer_);
    for (size_t i = 0; i < advancedPanels_.size(); ++i)
        advancedPanelPositions_[i] = pixels(advancedPanels_[i]);
}

void MinecraftGUI::Start() {
    animator_ = GetComponent<engine::ui::Animator>();
    menuOpen = OptionsOpen = BrushSizeOpen = false;
    // Must run while the panels still stand where the layout puts them, before anything shows or
    // hides one; otherwise a shifted position would be recorded as the rest position.
    RecordPanels();
    if (::Editor* editor = Editor()) {
        // The panel opens on the editor's tool (the draw tool, shown active below) as if it had been
        // chosen: its first stroke's free plane snaps to right angles, as every later one does.
        editor->SetSelectedTool(editor->SelectedTool());
        editor->BlockBrushRadius = 1;
        // With no block editor yet, BuildSize keeps the value it had.
        if (editor->BlockEditor()) BuildSize = editor->BlockEditor()->Size();
    }
    Selection = 1;
    BrushType = "Sphere";
    if (toolImages_[0]) toolImages_[0]->sprite = app::LoadSprite("Minecraft/Draw Active");
    ::Editor* editor = Editor();
    // A missing editor, a missing name and an empty name all lead to the same translated default
    // label below.
    const std::string name = editor && editor->MetaData.name ? *editor->MetaData.name : std::string();
    if (auto* label = Find<engine::ui::Text>(gameObject().scene(), "EditorNameText"))
        label->text = name.empty() ? Text(kNewCreationKey) : name;
    // A setting that was never saved reads as 1, sound on. The picture is changed just for the off
    // state, so the authored one has to be the picture for on.
    if (engine::Settings::GetInt(SoundEffects::kPlaySoundsKey, 1) != 1 && soundButtonImage_)
        soundButtonImage_->sprite = app::LoadSprite("Minecraft/Sound_off");
    // Needs BrushType, set above, because the sprite names are composed from it: "Sphere" and 1
    // give "Minecraft/Brushsizes/Sphere 1 Active".
    HandleDrawSizeSelection(1);

    app::ExportActions::Screen screen;
    // Reads the member when it is called, so a creation assigned after Start is the one exported.
    screen.creation = [this] { return creation; };
    screen.worldIcon = [](::Creation&) -> std::optional<std::string> {
        ::CameraControl* camera = Utilities::CameraControl();
        if (!camera) return std::nullopt;
        return camera->CreatePreview(false);
    };
    screen.unnamedStructureName = Utilities::kDefaultCreationFileName;
    // The panel goes after each of its files, with the options panel it may have been opened over.
    screen.closePanel = [this](app::ExportPanel panel) {
        panels_.Hide(panel == app::ExportPanel::Minecraft ? "MinecraftPanel" : "PrintPanel");
        if (OptionsOpen) ToggleOptionsMenu();
        panels_.Hide("DismissButton");
    };
    exports.Attach(*this, std::move(screen));
}

void MinecraftGUI::Update() {
    ::Editor* editor = Editor();
    // The picker button follows the kind (the eyedropper changes it); the tubes' colours are not blocks.
    if (editor && !InTubes() && currentlyShowingBlock != editor->SelectedColorCode)
        SetShowingBlockType(nullptr, editor->SelectedColorCode);
    StartRequestedExports();
    UpdateBuildSizeLabel();
    // The title depends on how far the list is scrolled, so it is worked out again each frame, but
    // just while the picker is open.
    if (menuOpen) ShowPickerGroup();
    // The object tool fades the picker button's picture out until an object is chosen: the chest shows.
    SetActive(menuButtonHint_, objectSelected && menuButtonImage_ && menuButtonImage_->color.w < 0.5f);
    if (infoText_) {
        // The test comes before the subtraction, so the panel goes in the frame after the time has
        // run out: with 0.01 left, a frame of 0.016 leaves -0.006, and the next Update hides it.
        if (hideInfoTextInSeconds < 0.0f)
            infoPanel_->SetActive(false);
        else
            hideInfoTextInSeconds -= engine::Time::deltaTime();
    }
    UpdatePressedLook();
}

void MinecraftGUI::SetInfoText(const std::string& infoText) {
    if (!infoText_) return;
    infoText_->text = infoText;
    infoPanel_->SetActive(true);
    // Restarts the countdown, so a text that arrives while another is showing gets its full time.
    hideInfoTextInSeconds = kInfoTextSeconds;
}

void MinecraftGUI::UndoButtonClicked() {
    PlaySound(AudioEnum::Up);
    if (::Editor* editor = Editor()) editor->UndoAction();
}

void MinecraftGUI::RedoButtonClicked() {
    PlaySound(AudioEnum::Up);
    if (::Editor* editor = Editor()) editor->Redo();
}

void MinecraftGUI::ToggleSoundButton() {
    // Any stored value other than 1 counts as off, the same reading as in Start, so the next press
    // turns the sound on.
    const bool wasOn = engine::Settings::GetInt(SoundEffects::kPlaySoundsKey, 1) == 1;
    engine::Settings::SetInt(SoundEffects::kPlaySoundsKey, wasOn ? 0 : 1);
    if (soundButtonImage_)
        soundButtonImage_->sprite = app::LoadSprite(wasOn ? "Minecraft/Sound_off" : "Minecraft/Sound_on");
}

void MinecraftGUI::SetPlaneDepth(engine::ui::Slider& slider) {
    if (::Editor* editor = Editor()) editor->SetActivitySurfaceDepth(slider.value());
}

void MinecraftGUI::TogglePlaneRightAngles() {
    PlaySound(AudioEnum::Up);
    if (::Editor* editor = Editor()) editor->ToggleActivitySurfaceForceRightAngles();
}

void MinecraftGUI::ShowPickerGroup() {
    if (!pickerTitle_ || !blockView_ || !blockButtonsParent_) return;
    const auto* scroll = blockView_->GetComponent<engine::ui::ScrollRect>();
    // A position near 0 is the bottom of the list. A short last group may not reach the window's
    // top edge even there, so the end is reported separately; the small tolerance allows for
    // rounding.
    const bool atEnd = scroll && scroll->verticalNormalizedPosition() < 0.001f;
    const int group =
        app::BlockGroupInView(blockButtonsParent_->transform(), blockView_->pixelRect().max.y, atEnd);
    // The first group has no heading of its own: the picker's title names it.
    const std::string& title =
        group < static_cast<int>(blockGroupTitles_.size()) ? blockGroupTitles_[group] : "";
    // The title is also empty when the group's number lies beyond the recorded titles, and then
    // the general heading is shown as well.
    pickerTitle_->text = title.empty() ? Text(kBlocksTitleKey) : title;
}

// ---- Brush ----

void MinecraftGUI::ToggleBrushSizeMenu() {
    // Menus exclude one another: whichever of these is open is closed first, and its flags are
    // cleared with the panels. DismissButton is hidden here too and comes back further down if the
    // brush menu opens.
    if (menuOpen || ObjectsMenuOpen || OptionsOpen) {
        for (const char* panel : {"MenuPanel", "ObjectsPanel", "ObjectsPanelItems", "OptionsPanel"})
            panels_.Hide(panel);
        panels_.Hide("DismissButton");
        menuOpen = ObjectsMenuOpen = OptionsOpen = false;
    }
    // These two have no flag here to tell whether they are open, so they are hidden in any case.
    panels_.Hide("SaveChangePanel");
    panels_.Hide("SavePanel");
    // A second press on the button closes the menu and leaves at once, without the sound that
    // opening makes.
    if (BrushSizeOpen) {
        panels_.Hide("BrushSizePanel");
        panels_.Hide("DismissButton");
        BrushSizeOpen = false;
        return;
    }
    PlaySound(AudioEnum::Down);
    panels_.Show("BrushSizePanel");
    panels_.Show("DismissButton");
    BrushSizeOpen = true;
}

// Stores the size, passes it to the editor as the brush radius and redraws all size buttons, so
// exactly one is marked. Sizes count from 1 and images from 0: selection 3 gives image 2 the
// sprite "Sphere 3 Active" and image 0 plain "Sphere 1". A selection outside 1 to kBrushSizes
// marks none.
void MinecraftGUI::HandleDrawSizeSelection(int selection) {
    PlaySound(AudioEnum::Up);
    Selection = selection;
    if (::Editor* editor = Editor()) editor->BlockBrushRadius = selection;
    for (int i = 0; i < kBrushSizes; ++i) {
        const bool marked = i + 1 == selection;
        if (brushSizeImages_[i])
            brushSizeImages_[i]->sprite = app::LoadSprite("Minecraft/Brushsizes/" + BrushType + " " +
                                                          std::to_string(i + 1) + (marked ? " Active" : ""));
    }
    // The range is tested before the index is used; out of range, the main button keeps its
    // present picture.
    if (selection >= 1 && selection <= kBrushSizes && brushSizeImages_[selection - 1] && brushSizeImage_)
        brushSizeImage_->sprite = app::LoadSprite("Minecraft/Brushsizes/" + BrushType + " " +
                                                  std::to_string(selection) + " Active");
}

void MinecraftGUI::HandleBrushType(std::string type) {
    BrushType = type;
    const bool sphere = type == "Sphere";
    // The editor's shape and the tab colours change for these two types alone; for another string
    // they stay as they are.
    if (sphere || type == "Cube") {
        if (::Editor* editor = Editor()) editor->SelectedShape = sphere ? Shape::Sphere : Shape::Cube;
        if (sphereTab_) sphereTab_->color = sphere ? kTabActive : kTabInactive;
        if (cubeTab_) cubeTab_->color = sphere ? kTabInactive : kTabActive;
        // The panel of the tab that was not chosen turns grey, so it looks as if it lay behind;
        // the chosen one turns white below.
        if (sphere ? cubeTabPanel_ : sphereTabPanel_)
            (sphere ? cubeTabPanel_ : sphereTabPanel_)->color = kTabPanelBehind;
        if (sphere ? sphereTabPanel_ : cubeTabPanel_)
            (sphere ? sphereTabPanel_ : cubeTabPanel_)->color = kWhite;
    }
    // The same size is selected again because the sprite names contain the brush type, and all
    // size pictures have to be loaded anew for it.
    HandleDrawSizeSelection(Selection);
}

void MinecraftGUI::SetPenSizeValue(engine::ui::Slider& slider) {
    // The conversion cuts off the fraction, so a slider at 3.9 gives a radius of 3.
    if (::Editor* editor = Editor()) editor->BlockBrushRadius = static_cast<int>(slider.value());
}

// ---- Pressed look ----

void MinecraftGUI::UpdatePressedLook() {
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    // Work is done just in the frame of a press or a release; in between, the look set last
    // remains.
    if (!down && !up) return;
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // The selected object decides, not what lies under the pointer. A finger that slides off a
    // button before lifting therefore still restores its picture, as long as the selection has not
    // changed.
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) return;
    const std::string& name = selected->name;
    // This is a position to set, not a step to add, so repeated presses cannot make the picture
    // drift: it sits at -2 while pressed and at 2 after release.
    const engine::Vector2 offset(0.0f, down ? -2.0f : 2.0f);
    if (name == "BrushSizeButton") {
        if (auto* rect = RectOf(brushSizeImage_)) rect->SetAnchoredPosition(offset);
    } else if (name == "MenuButton") {
        if (auto* rect = RectOf(menuButtonImage_)) rect->SetAnchoredPosition(offset);
    } else if (name == "ExitButton") {
        if (exitButtonImage_)
            exitButtonImage_->sprite =
                app::LoadSprite(down ? "Minecraft/back_button_pressed" : "Minecraft/back_button");
    } else if (name == "VolumeMenuButton") {
        if (sizeImage_)
            sizeImage_->sprite = app::LoadSprite(down ? "Minecraft/Size Active" : "Minecraft/Size");
    }
}
