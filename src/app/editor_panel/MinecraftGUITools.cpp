// The tool bar of the editor panel: selecting a tool, its faces, the option strips the animator slides
// and the advanced panels with their working planes.
#include "app/editor_panel/MinecraftGUI.h"
#include "app/shell/AssetTextures.h"
#include "app/shell/SoundEffects.h"
#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Tool = Editor::Tool;

// Indexed by tool button, in the same order as kInfoKeys and ToolSprites(): button 5 gives
// Tool::MountainBuilder, the info key "raise_ground" and the sixth sprite. Moving an entry means
// moving it in the other two as well. Tool::MountainBreaker is absent because it has no button of
// its own; a second press of button 5 selects it.
constexpr std::array<Tool, MinecraftGUI::kToolCount> kTools = {
    Tool::DrawBlocks,    Tool::EraseBlocks,     Tool::PaintBlocks, Tool::FillBlocks,
    Tool::ExtrudeBlocks, Tool::MountainBuilder, Tool::MoveBlocks,  Tool::RotateBlocks,
    Tool::CopyBlocks,    Tool::DrawObject,      Tool::Eyedropper};
constexpr std::array<const char*, MinecraftGUI::kToolCount> kInfoKeys = {
    "draw", "erase",  "paint", "fill",   "extrude",   "raise_ground",
    "move", "rotate", "copy",  "object", "eyedropper"};
// Positions in kTools that get special treatment below. They must follow any reordering of the
// table, as must the bare case numbers in HandleToolSelection.
constexpr int kDraw = 0, kRaise = 5, kMove = 6, kCopy = 8, kObject = 9;

// Does nothing for a null object or one without a RectTransform, so callers can pass optional
// panels unchecked.
void PlaceAt(engine::GameObject* object, engine::Vector2 pixels) {
    if (auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->SetPixelPosition(pixels);
}

}  // namespace

// Holds the name of every trigger raised by the methods below. One that is raised but not listed
// would be left out of ResetAnimationTriggers and could still be pending after the next tool
// change.
const std::array<const char*, 12>& MinecraftGUI::AnimationTriggers() {
    static const std::array<const char*, 12> triggers = {"HideLeftRightIn",
                                                         "HideRightLeftIn",
                                                         "HideLeftRightToolOption",
                                                         "ShowLeftRightToolOption",
                                                         "HideRightToolOption",
                                                         "HideLeftToolOption",
                                                         "ShowRightToolOptionLeftIn",
                                                         "ShowLeftToolOptionRightIn",
                                                         "ShowLeftToolOption",
                                                         "ShowRightToolOption",
                                                         "RightInLeftOut",
                                                         "LeftInRightOut"};
    return triggers;
}

void MinecraftGUI::ResetAnimationTriggers() {
    if (!animator_) return;
    for (const char* trigger : AnimationTriggers()) animator_->ResetTrigger(trigger);
}

void MinecraftGUI::Raise(const char* trigger) {
    if (animator_) animator_->SetTrigger(trigger);
}

// Without an animator no state matches, so the negated tests in HideSequence pass and Raise then
// drops the trigger.
bool MinecraftGUI::InState(const char* state) const {
    return animator_ && animator_->GetCurrentAnimatorStateInfo(0).IsName(state);
}

void MinecraftGUI::HideSequence() {
    Raise("HideLeftRightToolOption");
    if (!InState("HideLeftRightIn")) Raise("HideLeftToolOption");
    if (!InState("HideRightLeftIn")) Raise("HideRightToolOption");
}

// currentTool is the tool being left, because HandleToolSelection reads it before it sets the new
// one.
void MinecraftGUI::RightOptionSequence(int currentTool) {
    Raise("ShowRightToolOption");
    // From Idle the show trigger just raised is withdrawn and HideLeftRightIn takes its place.
    if (InState("Idle") && animator_) {
        animator_->ResetTrigger("ShowRightToolOption");
        Raise("HideLeftRightIn");
    }
    const Tool tool = static_cast<Tool>(currentTool);
    // These are the three tools whose buttons lead here, so a switch among them, say from fill to
    // eyedropper, skips the swap of the left and right strips.
    if (tool == Tool::Eyedropper || tool == Tool::DrawObject || tool == Tool::FillBlocks) return;
    if (InState("HideRightLeftIn"))
        Raise("RightInLeftOut");
    else if (InState("HideLeftRightIn"))
        Raise("LeftInRightOut");
    if (InState("RightInLeftOut"))
        Raise("LeftInRightOut");
    else if (InState("LeftInRightOut"))
        Raise("RightInLeftOut");
}

void MinecraftGUI::ShowToolFaces() {
    for (int i = 0; i < kToolCount; ++i)
        if (toolImages_[i]) toolImages_[i]->sprite = app::LoadSprite(ToolSprites()[i]);
}

// advancedPanelPositions_ is read with the index of advancedPanels_, so it needs at least as many
// entries.
void MinecraftGUI::RestoreToolPanels() {
    PlaceAt(toolPanelContainer_, toolPanelPosition_);
    for (size_t i = 0; i < advancedPanels_.size(); ++i)
        PlaceAt(advancedPanels_[i], advancedPanelPositions_[i]);
}

// Acts on a repeated press of the same button. With AdvancedMenuCount at 0 the first repeat makes
// it 1 and leaves the panel open; the next makes it 2, puts the panels back and returns the count
// to 0. The result is true for both repeats and false for a button that was not the last one
// pressed.
bool MinecraftGUI::OpenAdvancedPanel(int selection) {
    if (selection != LastSelected) return false;
    // Draw uses panel 0, move panel 1 and copy panel 2, so advancedPanels_ must hold three entries
    // in that order.
    const int panel = selection == kDraw ? 0 : selection == kMove ? 1 : 2;
    PlaceAt(toolPanelContainer_, engine::Vector2(toolPanelPosition_.x, 0.0f));
    PlaceAt(advancedPanels_[panel], engine::Vector2(static_cast<float>(engine::Screen::width() / 2), 0.0f));
    if (++AdvancedMenuCount >= 2) {
        RestoreToolPanels();
        AdvancedMenuCount = 0;
    }
    return true;
}

void MinecraftGUI::ShowAdvancedPanelPlane(int selection) {
    ::Editor* editor = Editor();
    ActivitySurfaces* surfaces = editor ? editor->ActivitySurfaces() : nullptr;
    if (!surfaces) return;
    if (ActivitySurface* plane = selection == kDraw ? surfaces->FreeSurface() : surfaces->AxisSurfaceY())
        plane->SetVisible(true);
}

// The order matters: LeaveTubes puts back the block kind that the menu button's face then reads,
// the panels return to rest before one may open, and LastSelected changes last because the repeat
// tests compare with the previous press.
void MinecraftGUI::HandleToolSelection(int selection) {
    // Leaving the tubes: a block tool takes the tube panel's place, with the block kind it had.
    if (InTubes()) LeaveTubes();
    ResetAnimationTriggers();
    if (menuButtonImage_) menuButtonImage_->color.w = 1.0f;
    ShowToolFaces();
    ::Editor* editor = Editor();
    if (menuButtonImage_ && editor)
        menuButtonImage_->sprite =
            app::LoadSprite("Blocks/" + std::string(ColorCodeName(editor->SelectedColorCode)));
    objectSelected = false;
    RestoreToolPanels();
    PlaySound(AudioEnum::Up);
    if (editor && editor->ActivitySurfaces()) editor->ActivitySurfaces()->HideSurfaces();

    // Read before SetSelectedTool, so the branches below see the tool being left; without an
    // editor it is Tool::None.
    const Tool current = editor ? editor->SelectedTool() : Tool::None;
    // The repeat count survives for draw, move and copy unless the tool being left is another of
    // these three. Pressing draw again keeps it, while draw followed by move drops it to 0, so the
    // move panel starts from a fresh count.
    const bool keepCounter =
        (selection == kDraw && current != Tool::MoveBlocks && current != Tool::CopyBlocks) ||
        (selection == kMove && current != Tool::DrawBlocks && current != Tool::CopyBlocks) ||
        (selection == kCopy && current != Tool::DrawBlocks && current != Tool::MoveBlocks);
    if (!keepCounter) AdvancedMenuCount = 0;
    // A selection without a button, such as -1, leaves the editor's tool alone: the faces and
    // panels are already back at rest, and the number is remembered.
    if (selection < 0 || selection >= kToolCount) {
        LastSelected = selection;
        return;
    }

    Tool tool = kTools[selection];
    bool advancedPanel = false;
    std::string sprite = std::string(ToolSprites()[selection]) + " Active";
    const char* infoKey = kInfoKeys[selection];
    switch (selection) {
        case 0:
            Raise("ShowLeftToolOptionRightIn");
            Raise("ShowRightToolOptionLeftIn");
            Raise("ShowLeftRightToolOption");
            advancedPanel = OpenAdvancedPanel(selection);
            break;
        case 1:
            Raise("HideRightLeftIn");
            Raise("LeftInRightOut");
            Raise("ShowLeftToolOption");
            break;
        case 2:
            Raise("ShowLeftRightToolOption");
            Raise("ShowLeftToolOptionRightIn");
            Raise("ShowRightToolOptionLeftIn");
            break;
        case 3:
        case 10:
            RightOptionSequence(static_cast<int>(current));
            break;
        case kRaise:
            // Repeated presses alternate: the first selects MountainBuilder, the second finds it
            // current and selects MountainBreaker, the third finds MountainBreaker current and
            // returns to MountainBuilder.
            if (selection == LastSelected && current == Tool::MountainBuilder) {
                tool = Tool::MountainBreaker;
                sprite = "Minecraft/Lower Ground Active";
                infoKey = "lower_ground";
            }
            break;
        case kMove:
        case kCopy:
            HideSequence();
            advancedPanel = OpenAdvancedPanel(selection);
            break;
        case kObject:
            RightOptionSequence(static_cast<int>(current));
            break;
        // Buttons 4 and 7, extrude and rotate, end here and put the option strips away.
        default:
            HideSequence();
            break;
    }
    if (editor) editor->SetSelectedTool(tool);
    // Setting the tool hides every plane: the pressed-again tool's plane shows after it, at once.
    if (advancedPanel) ShowAdvancedPanelPlane(selection);
    // Comes after ShowToolFaces has cleared the previous highlight, so no two buttons look active
    // together.
    if (toolImages_[selection]) toolImages_[selection]->sprite = app::LoadSprite(sprite);
    if (selection == kObject) {
        objectSelected = true;
        // Alpha 0 hides the block face while the object tool is chosen; the next selection sets it
        // back to 1.
        if (menuButtonImage_) menuButtonImage_->color.w = 0.0f;
    }
    SetInfoText(Text(infoKey));
    LastSelected = selection;
}
