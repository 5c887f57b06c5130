#pragma once
// A display-only copy of the freeform panel (the panel's look, for pages that show how it works): its
// buttons switch faces and tints and slide the pen's options, and nothing reaches an editor. It has no
// undo, slider or menu; only the circle of the cross-section buttons answers.
#include <array>

#include "freeform/ToolPanel.h"

class GUIInteraction : public ToolPanel {
  public:
    // The tint each colour button gets when the panel is created.
    static const std::array<engine::Color, kColorCount> kColorTints;
    // Buttons 1 to 6 also tint the cross-section buttons in their colour.
    static constexpr int kTintingColorButtons = 6;

    GUIInteraction();

    void Awake() override;

  protected:
    void ColorClicked(int index) override;
    void ShapeClicked(int index) override;
    engine::Vector2 DismissOpenPosition() const override;
    engine::Vector2 DismissClosedPosition() const override;

  private:
    engine::Vector2 dismissStart_{0.0f};  // pixels, where scene data put the dismiss button
};
