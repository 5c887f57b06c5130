/*
 * Keeps the editor's tool and block strips in step with the editor. Awake looks up the button
 * images by name once and pairs them with their tool or kind; Update then recolours those pairs
 * from the editor's own state. The Select methods and ChangeBrushRadius only write to the editor,
 * so a change made elsewhere shows up in the same way. Without an editor, selecting and updating
 * do nothing.
 */
#include "app/EditorPanel.h"

#include <algorithm>
#include <string>

#include "editing/ChestObject.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/ColorCode.h"

namespace app {
namespace {

using engine::Color;

const Color kButtonColour{0.21f, 0.24f, 0.30f, 0.96f};
const Color kSelectedColour{0.27f, 0.57f, 0.97f, 1.0f};
// Zero alpha makes the frame of an unselected kind invisible, whereas an unselected tool keeps a
// visible button colour.
const Color kFrameColour{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

// Awake builds its lookup path from these names, so each must match the scene object's name letter
// for letter.
const std::array<EditorPanel::ToolButton, 9>& EditorPanel::ToolButtons() {
    static const std::array<ToolButton, 9> buttons = {{
        {"DrawButton", Editor::Tool::DrawBlocks},
        {"EreaseButton", Editor::Tool::EraseBlocks},
        {"PaintButton", Editor::Tool::PaintBlocks},
        {"FillButton", Editor::Tool::FillBlocks},
        {"ExtrudeButton", Editor::Tool::ExtrudeBlocks},
        {"RaiseButton", Editor::Tool::MountainBuilder},
        {"MoveButton", Editor::Tool::MoveBlocks},
        {"CopyButton", Editor::Tool::CopyBlocks},
        {"ObjectButton", Editor::Tool::DrawObject},
    }};
    return buttons;
}

const std::vector<ColorCode>& EditorPanel::Kinds() {
    static const std::vector<ColorCode> kinds = {
        ColorCode::GrassBlock,  ColorCode::Dirt,           ColorCode::Stone,
        ColorCode::StoneBricks, ColorCode::Bricks,         ColorCode::OakWoodPlanks,
        ColorCode::OakWood,     ColorCode::OakLeaves,      ColorCode::SmoothSandstone,
        ColorCode::Glass,       ColorCode::Water,          ColorCode::ConcreteWhite,
        ColorCode::ConcreteRed, ColorCode::ConcreteYellow, ColorCode::ConcreteBlue,
        ColorCode::GoldBlock,
    };
    return kinds;
}

void EditorPanel::SelectTool(Editor::Tool tool) {
    if (!editor) return;
    // The tree is the stamp the object tool offers until the object picker exists; it needs no model file.
    if (tool == Editor::Tool::DrawObject)
        editor->SelectedObject = static_cast<int32_t>(ChestObject::TreePackOak);
    editor->SetSelectedTool(tool);
}

void EditorPanel::SelectKind(ColorCode kind) {
    if (editor) editor->SelectedColorCode = kind;
}

// The result stays within kMinBrushRadius and kMaxBrushRadius: at 7 a step of 1 leaves 7, and at 2
// a step of -5 gives 1.
void EditorPanel::ChangeBrushRadius(int step) {
    if (editor)
        editor->BlockBrushRadius =
            std::clamp(editor->BlockBrushRadius + step, kMinBrushRadius, kMaxBrushRadius);
}

void EditorPanel::Update() {
    if (!editor) return;
    for (auto& [image, tool] : toolImages)
        image->color = tool == editor->SelectedTool() ? kSelectedColour : kButtonColour;
    for (auto& [frame, kind] : kindFrames)
        frame->color = kind == editor->SelectedColorCode ? kSelectedColour : kFrameColour;
    if (brushLabel) brushLabel->text = std::to_string(editor->BlockBrushRadius);
}

// A button that is missing or has no Image is left out of the lists, so Update needs no null
// checks on their entries. Kind buttons are looked up as the kind's ColorCodeName followed by
// "Button".
void EditorPanel::Awake() {
    for (const ToolButton& tool : ToolButtons())
        if (engine::Transform* button = transform().Find(std::string("Tool Strip/") + tool.name))
            if (auto* image = button->gameObject().GetComponent<engine::ui::Image>())
                toolImages.emplace_back(image, tool.tool);
    for (ColorCode kind : Kinds())
        if (engine::Transform* button =
                transform().Find("Block Strip/" + std::string(ColorCodeName(kind)) + "Button"))
            if (auto* image = button->gameObject().GetComponent<engine::ui::Image>())
                kindFrames.emplace_back(image, kind);
}

}  // namespace app
