/*
 * Sets up the panel's starting look in Awake, then answers clicks by changing faces and tints.
 * Awake and ColorClicked share one tint table and index it alike, so a colour button and the tint
 * it spreads always match.
 */
#include "freeform/GUIInteraction.h"

#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

const std::array<engine::Color, ToolPanel::kColorCount> GUIInteraction::kColorTints = {{
    {1.0f, 0.0f, 0.0f, 1.0f},     // red
    {0.0f, 0.0f, 1.0f, 1.0f},     // blue
    {0.0f, 1.0f, 0.0f, 1.0f},     // green
    {1.0f, 0.92f, 0.016f, 1.0f},  // yellow
    {0.0f, 1.0f, 1.0f, 1.0f},     // cyan
    {1.0f, 0.0f, 1.0f, 1.0f},     // magenta
    {0.0f, 0.0f, 0.0f, 1.0f},     // black
    {0.5f, 0.5f, 0.5f, 1.0f},     // gray
    {0.0f, 0.0f, 1.0f, 1.0f},     // blue
    {0.0f, 1.0f, 0.0f, 1.0f},     // green
    {1.0f, 0.0f, 0.0f, 1.0f},     // red
}};

GUIInteraction::GUIInteraction()
    : ToolPanel({{"CircleShape", "SquareShape", "HexagonShape", "StarShape", "HeartShape"},
                 "Buttons/",
                 "Buttons/",
                 "Buttons/",
                 "ExampleTrigger",
                 "ExampleTriggerReverse"}) {}

void GUIInteraction::Awake() {
    PenMenuState = kPenOptionsClosed;
    ToolPanel::Awake();
    // Read once, because both slide targets reuse this y; without a button or its rect it stays 0.
    if (auto* rect = DismissButton ? DismissButton->GetComponent<engine::ui::RectTransform>() : nullptr)
        dismissStart_ = rect->pixelPosition();
    for (int i = 0; i < kColorCount; ++i) Tint(colorButtons[i], kColorTints[i]);
    ColorOneClicked();
    CircleShapeClicked();
}

void GUIInteraction::ColorClicked(int index) {
    ShowColor(index);
    // Index 5 (magenta) is the last that recolours the shape buttons; index 6 (black) leaves their
    // earlier tint in place.
    if (index < kTintingColorButtons) TintShapeButtons(kColorTints[index]);
}

void GUIInteraction::ShapeClicked(int index) {
    if (index == 0) ShowShape(0);
}

engine::Vector2 GUIInteraction::DismissOpenPosition() const {
    return {engine::Screen::width() * 0.5f, dismissStart_.y};
}

// One screen width left of the open position: at 1000 pixels wide, x is -500 here and 500 when
// open.
engine::Vector2 GUIInteraction::DismissClosedPosition() const {
    return {-engine::Screen::width() * 0.5f, dismissStart_.y};
}
