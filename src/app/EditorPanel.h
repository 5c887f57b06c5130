#pragma once
// A minimal editor panel until the editor's screens exist: a tool strip along the bottom whose buttons
// carry the names the keyboard shortcuts click ("DrawButton" ... "ObjectButton", "UndoButton"), a strip
// of block kinds on the left and the brush size at the bottom right. The selected tool and kind are
// highlighted.
//
// Scene contract: a "Canvas" and an "EventSystem" at the scene root; the panel's object "Editor Panel"
// is the input handler's `minecraftGUI`, so the number keys find the tool buttons below it.
#include <array>
#include <utility>
#include <vector>

#include "editing/Editor.h"
#include "engine/Component.h"
#include "model/ColorCode.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace app {

class EditorPanel : public engine::Component {
  public:
    struct ToolButton {
        const char* name;  // the object name the shortcut table uses
        Editor::Tool tool;
    };
    // In the order of the number keys 1 to 9.
    static const std::array<ToolButton, 9>& ToolButtons();
    // The kinds offered in the block strip, in the order shown.
    static const std::vector<ColorCode>& Kinds();
    static constexpr int kMinBrushRadius = 1;
    static constexpr int kMaxBrushRadius = 7;

    ::Editor* editor = nullptr;  // not owned
    std::vector<std::pair<engine::ui::Image*, Editor::Tool>> toolImages;
    std::vector<std::pair<engine::ui::Image*, ColorCode>> kindFrames;
    engine::ui::Text* brushLabel = nullptr;

    // Finds the tool buttons below "Tool Strip" and the kind buttons below "Block Strip" by name.
    void Awake() override;
    // Shows which tool, kind and brush size are selected.
    void Update() override;
    void SelectTool(Editor::Tool tool);
    void SelectKind(ColorCode kind);
    void ChangeBrushRadius(int step);
};

}  // namespace app
