/*
 * Turns presses on the tool, colour and shape buttons and moves of the brush slider into settings
 * on the creation's editor, and keeps the panel's highlights in step. ToolPanel hands over a
 * button index, which the tables below translate into an editor value. Awake finds the creation
 * and the slider, then Start applies the opening choices: pen, red, circle and the starting
 * radius. The editor is looked up through the creation on each use, so without one the panel still
 * updates its own look.
 */
#include "freeform/BrixmoldGUI.h"

#include <string>

#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

constexpr std::array<Editor::Tool, ToolPanel::kToolCount> kTools = {
    Editor::Tool::PolylineBrush, Editor::Tool::EraseShape, Editor::Tool::PaintShape,
    Editor::Tool::TranslateShape, Editor::Tool::RotateShape};
// In the order of the shape button names passed to the ToolPanel constructor; ShapeClicked indexes
// it directly, so the two lists must change together.
constexpr std::array<::PolylineShape, ToolPanel::kShapeCount> kShapes = {
    ::PolylineShape::Circle, ::PolylineShape::Square, ::PolylineShape::Hexagon, ::PolylineShape::Star,
    ::PolylineShape::Heart};
constexpr int kWhiteColorButton = 9;  // "ColorTen"

const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace

BrixmoldGUI::BrixmoldGUI()
    : ToolPanel({{"CircleButton", "SquareButton", "HexagonButton", "StarButton", "HeartButton"},
                 "",
                 "GUI/palette2/",
                 "GUI/shapes2/",
                 "PanelTrigger",
                 "PanelTriggerReverse"}) {}

::Editor* BrixmoldGUI::Editor() const {
    // Null until a creation is known, so callers test the result before using it.
    return creation ? creation->Editor() : nullptr;
}

void BrixmoldGUI::Awake() {
    PenMenuState = kPenOptionsClosed;
    if (!creation) creation = gameObject().scene().FindObjectOfType<::Creation>();
    ToolPanel::Awake();
    TintShapeButtons(kRed);
    if (engine::GameObject* slider = FindObject(kBrushSliderName))
        BrushSlider = slider->GetComponent<engine::ui::Slider>();
    if (BrushSlider)
        BrushSlider->onValueChanged.AddListener([this, alive = aliveToken()](float) {
            // The listener holds its own copy of the token and tests it before touching the
            // captured panel pointer.
            if (*alive) SubmitSliderSetting();
        });
    MoveDismissButton(DismissClosedPosition());
}

void BrixmoldGUI::Start() {
    if (!creation) creation = gameObject().scene().FindObjectOfType<::Creation>();
    if (::Editor* editor = Editor()) {
        // The slider reaches the editor only when its value changes, so the first radius is set
        // here.
        editor->PolylineBrushRadius = kStartBrushRadius;
        // The pen shows as selected, so the editor draws tubes from the first touch.
        editor->SetSelectedTool(Editor::Tool::PolylineBrush);
    }
    PenMenuState = kPenOptionsClosed;
    ShowTool(kPen);
    MoveDismissButton(DismissClosedPosition());
    CoverScreenWithDismissButton();
    SelectColor(::ColorCode::ConcreteRed, colorButtons[0]);
    CircleShapeClicked();
}

void BrixmoldGUI::CoverScreenWithDismissButton() {
    auto* rect = DismissButton ? DismissButton->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // The rectangle is sized in canvas units: find how many pixels one unit is here.
    const float unitWidth = rect->rect().width();
    // For example, a button 100 units wide that covers 200 pixels gives 2 pixels per unit, so a
    // 1920-pixel screen needs 960 units. A zero width falls back to 1 to avoid dividing by zero.
    const float pixelsPerUnit = unitWidth > 0.0f ? rect->pixelRect().width() / unitWidth : 1.0f;
    const engine::Vector2 size = ScreenSize() / (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, size.y);
}

engine::Vector2 BrixmoldGUI::DismissOpenPosition() const {
    return ScreenSize() * 0.5f;
}

engine::Vector2 BrixmoldGUI::DismissClosedPosition() const {
    // One screen width to the left: on a 1920-pixel screen x is -1920, while the open position is
    // at 960.
    return {-ScreenSize().x, 0.0f};
}

void BrixmoldGUI::ToolChosen(int index) {
    if (::Editor* editor = Editor()) editor->SetSelectedTool(kTools[index]);
}

void BrixmoldGUI::ColorClicked(int index) {
    SelectColor(kColorCodes[index], colorButtons[index]);
}

void BrixmoldGUI::SelectColor(::ColorCode colorCode, engine::ui::Button* activeButton) {
    if (::Editor* editor = Editor()) editor->SelectedColorCode = colorCode;
    int active = -1;
    // Matched by button, not by colour code, because two buttons give black. With a null or
    // unknown button, active stays -1.
    for (int i = 0; i < kColorCount; ++i)
        if (colorButtons[i] && colorButtons[i] == activeButton) active = i;
    ShowColor(active);
    TintShapeButtons(kWhite);
    if (engine::ui::Image* handle = SliderHandle()) handle->color = kWhite;
    Tint(colorButtons[kWhiteColorButton], kWhite);
}

engine::ui::Image* BrixmoldGUI::SliderHandle() const {
    if (!BrushSlider) return nullptr;
    // The slider can hold several images, so the handle is picked by object name.
    for (engine::ui::Image* image : BrushSlider->gameObject().GetComponentsInChildren<engine::ui::Image>())
        if (image->gameObject().name == kSliderHandleName) return image;
    return nullptr;
}

void BrixmoldGUI::ShapeClicked(int index) {
    ShowShape(index);
    if (::Editor* editor = Editor()) editor->PolylineShape = kShapes[index];
}

void BrixmoldGUI::SubmitSliderSetting() {
    if (!BrushSlider) return;
    const float radius = BrushSlider->value();
    if (::Editor* editor = Editor()) editor->PolylineBrushRadius = radius;
    engine::Log::Info("Polyline brush radius: " + std::to_string(radius));
}

void BrixmoldGUI::UndoButtonClicked() {
    if (::Editor* editor = Editor()) editor->UndoAction();
}
