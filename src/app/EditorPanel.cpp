#include "app/EditorPanel.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/AssetTextures.h"
#include "app/EditorScene.h"
#include "editing/ChestObject.h"
#include "editing/UserInput.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/ColorCode.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

const Color kPanelColour{0.07f, 0.09f, 0.13f, 0.72f};
const Color kButtonColour{0.21f, 0.24f, 0.30f, 0.96f};
const Color kSelectedColour{0.27f, 0.57f, 0.97f, 1.0f};
const Color kFrameColour{0.0f, 0.0f, 0.0f, 0.0f};
const Color kTextColour{0.96f, 0.97f, 1.0f, 1.0f};
const Color kHintColour{1.0f, 1.0f, 1.0f, 0.78f};

constexpr Vector2 kToolSize{78, 50};
constexpr float kSpacing = 6;
constexpr float kPadding = 9;
constexpr float kKindSize = 44;

// A rectangle anchored at a point of its parent (fractions), placed by its pivot.
engine::GameObject& Box(engine::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                        Vector2 position, Vector2 size) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    object.layer = engine::Layers::UI;
    engine::ui::RequireRectTransform(object).Set(anchor, anchor, pivot, position, size);
    return object;
}

engine::ui::Image& Fill(engine::GameObject& object, const Color& colour) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.color = colour;
    return image;
}

// A label over the whole of its parent; labels never take the pointer.
engine::ui::Text& Label(engine::GameObject& parent, const std::string& text, int fontSize,
                        engine::ui::TextAnchor alignment, const Color& colour = kTextColour) {
    engine::GameObject& object = parent.scene().CreateGameObject("Text", &parent.transform());
    object.layer = engine::Layers::UI;
    engine::ui::RequireRectTransform(object).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -4});
    auto& label = object.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = colour;
    label.raycastTarget = false;
    label.horizontalOverflow = engine::ui::Text::HorizontalWrapMode::Overflow;
    return label;
}

engine::ui::Image& Button(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                          std::function<void()> onClick) {
    engine::GameObject& object = Box(parent, name, {0, 0}, {0, 0}, position, size);
    engine::ui::Image& image = Fill(object, kButtonColour);
    object.AddComponent<engine::ui::Button>().onClick.AddListener(std::move(onClick));
    return image;
}

// The packaged fonts, when the app has not set one yet: the pixel face with a full face behind it.
void EnsureDefaultFont() {
    if (engine::ui::DefaultFont()) return;
    try {
        engine::ui::SetDefaultFont(
            engine::ui::Font::FromFiles({engine::Assets::Resolve("Fonts/DotGothic16-Regular.ttf"),
                                         engine::Assets::Resolve("Fonts/DejaVuSans.ttf")},
                                        true));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("No font for the editor panel: ") + e.what());
    }
}

void BuildToolStrip(EditorPanel& panel, engine::GameObject& parent) {
    const auto& tools = EditorPanel::ToolButtons();
    const int count = static_cast<int>(tools.size()) + 1;  // and undo
    const Vector2 size(count * kToolSize.x + (count - 1) * kSpacing + 2 * kPadding,
                       kToolSize.y + 2 * kPadding);
    engine::GameObject& strip = Box(parent, "Tool Strip", {0.5f, 0}, {0.5f, 0}, {0, 12}, size);
    Fill(strip, kPanelColour);

    for (size_t i = 0; i <= tools.size(); ++i) {
        const Vector2 at(kPadding + static_cast<float>(i) * (kToolSize.x + kSpacing), kPadding);
        if (i == tools.size()) {
            engine::ui::Image& undo = Button(strip, "UndoButton", at, kToolSize, [&panel] {
                if (panel.editor) panel.editor->UndoAction();
            });
            Label(undo.gameObject(), "Undo", 15, engine::ui::TextAnchor::MiddleCenter);
            break;
        }
        const EditorPanel::ToolButton tool = tools[i];
        engine::ui::Image& image =
            Button(strip, tool.name, at, kToolSize, [&panel, tool] { panel.SelectTool(tool.tool); });
        Label(image.gameObject(), tool.label, 15, engine::ui::TextAnchor::LowerCenter);
        Label(image.gameObject(), std::to_string(i + 1), 11, engine::ui::TextAnchor::UpperLeft, kHintColour);
        panel.toolImages.emplace_back(&image, tool.tool);
    }
}

void BuildKindStrip(EditorPanel& panel, engine::GameObject& parent) {
    const auto& kinds = EditorPanel::Kinds();
    const int columns = 2, rows = (static_cast<int>(kinds.size()) + columns - 1) / columns;
    const Vector2 size(columns * kKindSize + (columns - 1) * kSpacing + 2 * kPadding,
                       rows * kKindSize + (rows - 1) * kSpacing + 2 * kPadding);
    engine::GameObject& strip = Box(parent, "Block Strip", {0, 0.5f}, {0, 0.5f}, {12, 30}, size);
    Fill(strip, kPanelColour);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const ColorCode kind = kinds[i];
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const Vector2 at(kPadding + column * (kKindSize + kSpacing),
                         size.y - kPadding - kKindSize - row * (kKindSize + kSpacing));
        const std::string name = std::string(ColorCodeName(kind)) + "Button";
        engine::ui::Image& frame =
            Button(strip, name, at, Vector2(kKindSize), [&panel, kind] { panel.SelectKind(kind); });
        frame.color = kFrameColour;
        engine::GameObject& icon =
            Box(frame.gameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Vector2(kKindSize - 6));
        auto& image = icon.AddComponent<engine::ui::Image>();
        image.raycastTarget = false;
        const std::string path = "Blocks/" + std::string(ColorCodeName(kind)) + ".png";
        if (auto texture = LoadAssetTexture(path)) image.sprite = engine::ui::Sprite(texture, path);
        panel.kindFrames.emplace_back(&frame, kind);
    }
}

void BuildBrushControl(EditorPanel& panel, engine::GameObject& parent) {
    const Vector2 button(34, 34);
    const Vector2 size(3 * button.x + 2 * kSpacing + 2 * kPadding, button.y + 2 * kPadding + 20);
    engine::GameObject& box = Box(parent, "Brush Panel", {1, 0}, {1, 0}, {-12, 12}, size);
    Fill(box, kPanelColour);
    Label(box, "Brush", 13, engine::ui::TextAnchor::UpperCenter, kHintColour);
    engine::ui::Image& smaller = Button(box, "BrushSmallerButton", {kPadding, kPadding}, button,
                                        [&panel] { panel.ChangeBrushRadius(-1); });
    Label(smaller.gameObject(), "-", 18, engine::ui::TextAnchor::MiddleCenter);
    engine::GameObject& value =
        Box(box, "Brush Size", {0, 0}, {0, 0}, {kPadding + button.x + kSpacing, kPadding}, button);
    panel.brushLabel = &Label(value, "", 16, engine::ui::TextAnchor::MiddleCenter);
    engine::ui::Image& larger =
        Button(box, "BrushLargerButton", {kPadding + 2 * (button.x + kSpacing), kPadding}, button,
               [&panel] { panel.ChangeBrushRadius(1); });
    Label(larger.gameObject(), "+", 18, engine::ui::TextAnchor::MiddleCenter);
}

void BuildHint(engine::GameObject& parent) {
    engine::GameObject& hint = Box(parent, "Hint", {0, 1}, {0, 1}, {16, -12}, {900, 22});
    Label(hint,
          "Drag empty space to turn  \xC2\xB7  wheel or pinch to zoom  \xC2\xB7  keys 1-9 pick a tool  "
          "\xC2\xB7  Ctrl+Z undoes",
          14, engine::ui::TextAnchor::UpperLeft, kHintColour);
}

}  // namespace

const std::array<EditorPanel::ToolButton, 9>& EditorPanel::ToolButtons() {
    static const std::array<ToolButton, 9> buttons = {{
        {"DrawButton", "Draw", Editor::Tool::DrawBlocks},
        {"EreaseButton", "Erase", Editor::Tool::EraseBlocks},
        {"PaintButton", "Paint", Editor::Tool::PaintBlocks},
        {"FillButton", "Fill", Editor::Tool::FillBlocks},
        {"ExtrudeButton", "Extrude", Editor::Tool::ExtrudeBlocks},
        {"RaiseButton", "Raise", Editor::Tool::MountainBuilder},
        {"MoveButton", "Move", Editor::Tool::MoveBlocks},
        {"CopyButton", "Copy", Editor::Tool::CopyBlocks},
        {"ObjectButton", "Tree", Editor::Tool::DrawObject},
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

EditorPanel& BuildEditorPanel(EditorScene& editorScene) {
    EnsureDefaultFont();
    engine::Scene& scene = editorScene.scene();
    engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.layer = engine::Layers::UI;
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.uiScaleMode = engine::ui::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 1.0f;
    scene.CreateGameObject("EventSystem").AddComponent<engine::ui::EventSystem>();

    // The whole screen; only its strips take the pointer.
    engine::GameObject& panelObject = scene.CreateGameObject("Editor Panel", &canvasObject.transform());
    panelObject.layer = engine::Layers::UI;
    engine::ui::RequireRectTransform(panelObject).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& panel = panelObject.AddComponent<EditorPanel>();
    panel.editor = &editorScene.editor();
    BuildToolStrip(panel, panelObject);
    BuildKindStrip(panel, panelObject);
    BuildBrushControl(panel, panelObject);
    BuildHint(panelObject);
    editorScene.userInput().minecraftGUI = &panelObject;
    return panel;
}

}  // namespace app
