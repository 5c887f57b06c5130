#pragma once
// The editor panel's controller, on the editor scene's canvas "MinecraftCanvas": the tool bar (eleven
// tools with their normal and active faces, the raise/lower toggle, the option strips that slide in and
// out, the advanced draw, move and copy panels with their working planes), the block and object pickers,
// the brush panel, the info text, undo, redo and sound, the pressed looks; its popups (options, build
// size, the three save panels, rename, 3D files, Minecraft, leaving, save changes, the alert) and the
// exports of the open creation (ExportActions).
//
// Scene contract: the controls are found by their object names when the panel wakes (see Editor.xml);
// the pickers' buttons are built then from the templates of Templates/EditorControls.xml. Buttons bind
// to the operations below by name. Popups are parked off screen and shown by moving them to the centre.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/exports/ExportActions.h"
#include "app/shell/AlertScreen.h"
#include "app/shell/PopupPanels.h"
#include "app/shell/Toast.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "model/ColorCode.h"

class Creation;
class Editor;

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

class MinecraftGUI : public engine::Component, public app::ExportScreen, public app::AlertScreen {
  public:
    static constexpr int kToolCount = 11;
    static constexpr int kBrushSizes = 7;
    static constexpr float kInfoTextSeconds = 1.0f;
    static constexpr const char* kNewCreationKey = "new_creation";
    static constexpr const char* kBlocksTitleKey = "editor_blocks_title";
    static constexpr const char* kBackToOptions = "BackToMinecraftMenu";
    static constexpr const char* kBackToLeaving = "BackToMenu";
    // The save panels' name fields.
    static constexpr const char* kSaveField = "SaveNameInputField";
    static constexpr const char* kSaveNoQuitField = "SaveNoQuitInputField";
    static constexpr const char* kSaveExportField = "SaveExportInputField";
    // The tool buttons' object names and faces, in selection order 0 to 10.
    static const std::array<const char*, kToolCount>& ToolButtonNames();
    static const std::array<const char*, kToolCount>& ToolSprites();
    // The twelve animator triggers every selection resets.
    static const std::array<const char*, 12>& AnimationTriggers();

    // Scene data.
    ::Creation* creation = nullptr;

    // ---- State (initial values as the panel starts) ----
    int LastSelected = -1;
    int AdvancedMenuCount = 0;
    ColorCode currentlyShowingBlock = ColorCode::Stone;
    bool menuOpen = false;
    bool objectSelected = false;
    bool ObjectsMenuOpen = false;
    std::string BrushType = "Sphere";
    int Selection = 1;
    bool BrushSizeOpen = false;
    float hideInfoTextInSeconds = -1.0f;
    bool OptionsOpen = false;
    std::string backMenuButton;
    int BuildSize = 0;
    bool creationHasBeenLoadedFromInbox = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    ::Editor* Editor() const;

    // ---- Tools ----
    void HandleToolSelection(int selection);
    void ResetAnimationTriggers();
    void SetInfoText(const std::string& infoText);
    void UndoButtonClicked();
    void RedoButtonClicked();
    void ToggleSoundButton();
    // The depth slider of the advanced panels and their right-angle toggle.
    void SetPlaneDepth(engine::ui::Slider& slider);
    void TogglePlaneRightAngles();
    // The tube panel: shown in the block tools' place (its pen becomes the tool) or put away (the last
    // block tool comes back, with the block kind it had).
    void ToggleFreeformPanel();
    bool InTubes() const;

    // ---- Block and object pickers ----
    void ToggleBlockMenu();
    void HandleBlockSelection();
    void SetShowingBlockType(engine::GameObject* button, ColorCode colorCode);
    engine::GameObject* FindBlockButton(ColorCode colorCode) const;
    void ShowObjects();
    void ObjectGroupSelected(std::string objectGroupName);
    void ToggleObejctsItemsMenu(bool Open);
    void FilterObjectButtons(const std::string& objectGroupName);
    void HandleObjectSelection();

    // ---- Brush ----
    void ToggleBrushSizeMenu();
    void HandleDrawSizeSelection(int selection);
    void HandleBrushType(std::string type);
    void SetPenSizeValue(engine::ui::Slider& slider);

    // ---- Popups ----
    void ToggleVolumeMenu(bool Open);
    void ToggleSaveMenu(bool Open);
    void ToggleSaveMenuNoQuit(bool Open);
    void ToggleSavePanelExport(bool Open);
    void ToggleChangeNameMenu(bool Open);
    void TogglePrintMenu(bool Open);
    void ToggleMinecraftMenu(bool Open);
    void ToggleLeavingEditorMenu(bool Open);
    void ToggleSaveChangeMenu(bool Open);
    void ToggleOptionsMenu();
    void MenuBackButton();
    void DismissMenus();
    void ShowAlert(const std::string& title, const std::string& details) override;
    void HideAlert();
    void SetSliderValueBuildSize(engine::ui::Slider& slider);
    void IterateBuildSize(bool addition);
    void ConfirmBuildSize();
    void SetCreationHasBeenLoadedFromInbox(bool value) { creationHasBeenLoadedFromInbox = value; }
    // The package export of the Minecraft panel: an unsaved creation is saved first (the save-before-
    // export panel), a saved one is packed at once.
    void ShareCreationClicked();
    // The save panels' buttons save under the name typed in the panel's field. Save and quit: then back
    // to the menu; a save that fails stays here.
    void SaveAndQuit(bool saveAs);
    // The save-without-quitting panel's buttons: saving, then the panel closes.
    void SaveWithoutQuitting(bool saveAs);
    // The save-before-export panel's buttons: saving, then the package is shared.
    void SaveAndShare(bool saveAs);
    // "YesButton": the open save-changes question is answered with saving.
    void AnswerSaveChanges();
    // The rename panel's button: the name typed in "ChangeNameInputField" becomes the creation's.
    void ChangeNameClicked();

  protected:
    void OpenMinecraftPanel() override { ToggleMinecraftMenu(false); }

  private:
    void FindControls();
    void BuildPickers();
    void RecordPanels();
    void ShowToolFaces();
    void HideSequence();
    void RightOptionSequence(int currentTool);
    void Raise(const char* trigger);
    bool InState(const char* state) const;
    // The active draw, move or copy button pressed again: the advanced panel's step. Returns whether it
    // applied (the selection is the last one).
    bool OpenAdvancedPanel(int selection);
    void ShowAdvancedPanelPlane(int selection);
    void RestoreToolPanels();
    void UpdatePressedLook();
    void UpdateBuildSizeLabel();
    // The open block picker's title names the group its view is in.
    void ShowPickerGroup();
    void ShowBlockTools(bool shown);
    void LeaveTubes();
    void OpenWithDismiss(const char* panel);
    void CloseWithDismiss(const char* panel);
    void FillNameField(engine::GameObject* field);
    bool SaveWithTypedName(const char* field, bool saveAs);
    // "Saved" and the creation's name, for the toast.
    Toast::Message SavedMessage();
    void SetActive(engine::GameObject* object, bool on);
    std::string CreationName() const;
    bool HasName() const;
    std::string Text(const char* key) const;

    app::PopupPanels panels_;
    engine::ui::Animator* animator_ = nullptr;
    std::array<engine::ui::Image*, kToolCount> toolImages_{};
    engine::GameObject* toolPanelContainer_ = nullptr;
    std::array<engine::GameObject*, 3> advancedPanels_{};  // draw, move, copy
    engine::Vector2 toolPanelPosition_{0.0f};
    std::array<engine::Vector2, 3> advancedPanelPositions_{};
    engine::ui::Image* menuButtonImage_ = nullptr;
    engine::GameObject* menuButtonHint_ = nullptr;  // the chest, while the object tool has no object
    engine::GameObject* blockButtonsParent_ = nullptr;
    engine::GameObject* objectButtonsParent_ = nullptr;
    engine::ui::Text* packageTitle_ = nullptr;
    engine::ui::Image* brushSizeImage_ = nullptr;
    std::array<engine::ui::Image*, kBrushSizes> brushSizeImages_{};
    engine::ui::Image* sphereTab_ = nullptr;
    engine::ui::Image* cubeTab_ = nullptr;
    engine::ui::Image* sphereTabPanel_ = nullptr;
    engine::ui::Image* cubeTabPanel_ = nullptr;
    engine::ui::Text* infoText_ = nullptr;
    engine::GameObject* infoPanel_ = nullptr;  // shown and hidden with the info text
    engine::ui::Image* soundButtonImage_ = nullptr;
    engine::ui::Image* sizeImage_ = nullptr;
    engine::ui::Image* exitButtonImage_ = nullptr;
    engine::ui::Slider* sizeSlider_ = nullptr;
    engine::ui::Text* sizeText_ = nullptr;
    engine::ui::Text* setSizeText_ = nullptr;
    engine::GameObject* freeformPanel_ = nullptr;
    engine::GameObject* toolOptions_ = nullptr;  // the brush and block picker buttons
    ColorCode blockKindBeforeTubes_ = ColorCode::Stone;
    std::optional<ColorCode> tubeKind_;
    std::vector<std::string> blockGroupTitles_;  // localised, "" for the first group
    engine::ui::Text* pickerTitle_ = nullptr;
    engine::ui::RectTransform* blockView_ = nullptr;  // the block picker's scroll view
};
