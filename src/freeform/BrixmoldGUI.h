#pragma once
// The freeform tool panel: it sets the editor's tool, kind, cross-section and brush radius and shows which
// choice is active; the drawing itself happens in the freeform editor. Besides the shared controls it has
// a brush-size slider (object "BrushSlider", its range from scene data) and an undo operation. It has no
// menu of its own: it lives inside the editor panel, whose options button is the menu for tubes too.
#include <array>
#include <cstdint>

#include "freeform/ToolPanel.h"
#include "model/ColorCode.h"

class Creation;
class Editor;

namespace engine::ui {
class Slider;
}

class BrixmoldGUI : public ToolPanel {
  public:
    static constexpr const char* kBrushSliderName = "BrushSlider";
    static constexpr const char* kSliderHandleName = "Handle";
    static constexpr float kStartBrushRadius = 0.1f;
    // The kind each colour button selects (buttons 6 and 11 both give black).
    static constexpr std::array<::ColorCode, kColorCount> kColorCodes = {
        ::ColorCode::ConcreteRed,     ::ColorCode::ConcreteYellow, ::ColorCode::ConcreteCyan,
        ::ColorCode::ConcreteMagenta, ::ColorCode::ConcreteGray,   ::ColorCode::ConcreteBlack,
        ::ColorCode::ConcreteOrange,  ::ColorCode::ConcreteGreen,  ::ColorCode::ConcreteBlue,
        ::ColorCode::ConcreteWhite,   ::ColorCode::ConcreteBlack};

    // Scene data: whose editor the panel drives; the scene's first creation when left unset.
    ::Creation* creation = nullptr;
    engine::ui::Slider* BrushSlider = nullptr;

    BrixmoldGUI();

    void Awake() override;
    void Start() override;

    void SelectColor(::ColorCode colorCode, engine::ui::Button* activeButton);
    // The slider's value becomes the radius of new tubes.
    void SubmitSliderSetting();
    void UndoButtonClicked();

    ::Editor* Editor() const;

  protected:
    void ToolChosen(int index) override;
    void ColorClicked(int index) override;
    void ShapeClicked(int index) override;
    engine::Vector2 DismissOpenPosition() const override;
    engine::Vector2 DismissClosedPosition() const override;

  private:
    engine::ui::Image* SliderHandle() const;
    void CoverScreenWithDismissButton();
};
