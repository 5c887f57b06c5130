#pragma once
// What the two freeform panels share: five tool buttons (pen, eraser, bucket, move, turn), eleven colour
// buttons, five cross-section buttons and a screen-sized dismiss button, found by object name when the
// panel is created, with the faces that show which choice is active; and the pen's options menu, which
// the pen slides out when pressed while already selected and which a tap on the dismiss area (anywhere
// but the options) or another tool closes again.
//
// Scene contract: the panel object carries an Animator whose controller knows the layout's open and close
// triggers; the controls are the panel's descendants (or elsewhere in the scene), each with an Image. The
// panel binds the press events of the controls it finds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Button;
class Image;
}  // namespace engine::ui

class ToolPanel : public engine::Component {
  public:
    static constexpr int kToolCount = 5;    // pen, eraser, bucket, move, turn
    static constexpr int kColorCount = 11;  // "ColorOne" ... "ColorEleven"
    static constexpr int kShapeCount = 5;   // circle, square, hexagon, star, heart
    enum ToolIndex { kPen = 0, kEreaser = 1, kBucket = 2, kTranslate = 3, kRotate = 4 };

    // PenMenuState: another tool is selected; the pen is selected with its options closed; or open.
    static constexpr int32_t kOtherToolSelected = 0;
    static constexpr int32_t kPenOptionsClosed = 1;
    static constexpr int32_t kPenOptionsOpen = 2;

    int32_t PenMenuState = kPenOptionsClosed;
    engine::ui::Animator* anim = nullptr;  // the panel object's own
    std::array<engine::ui::Button*, kToolCount> toolButtons{};
    std::array<engine::ui::Button*, kColorCount> colorButtons{};
    std::array<engine::ui::Button*, kShapeCount> shapeButtons{};
    engine::ui::Button* DismissButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ButtonPenClicked();
    void ButtonEreaserClicked() { ToolButtonClicked(kEreaser); }
    void ButtonBucketClicked() { ToolButtonClicked(kBucket); }
    void ButtonTranslateClicked() { ToolButtonClicked(kTranslate); }
    void ButtonRotateClicked() { ToolButtonClicked(kRotate); }
    void DismissButtonClicked();

    void ColorOneClicked() { ColorClicked(0); }
    void ColorTwoClicked() { ColorClicked(1); }
    void ColorThreeClicked() { ColorClicked(2); }
    void ColorFourClicked() { ColorClicked(3); }
    void ColorFiveClicked() { ColorClicked(4); }
    void ColorSixClicked() { ColorClicked(5); }
    void ColorSevenClicked() { ColorClicked(6); }
    void ColorEightClicked() { ColorClicked(7); }
    void ColorNineClicked() { ColorClicked(8); }
    void ColorTenClicked() { ColorClicked(9); }
    void ColorElevenClicked() { ColorClicked(10); }

    void CircleShapeClicked() { ShapeClicked(0); }
    void SquareShapeClicked() { ShapeClicked(1); }
    void HexagonShapeClicked() { ShapeClicked(2); }
    void StarShapeClicked() { ShapeClicked(3); }
    void HeartShapeClicked() { ShapeClicked(4); }

    // The image a button shows its face and tint on: its target graphic, else its own object's image.
    static engine::ui::Image* ImageOf(engine::ui::Button* button);

  protected:
    struct Layout {
        std::array<std::string, kShapeCount> shapeButtonNames;
        std::string toolSpriteFolder;   // "" or "Buttons/"
        std::string colorSpriteFolder;  // folder of "color_mask" and "color_mask_1"
        std::string shapeSpriteFolder;  // folder of "circle_button_icon_1" ... and "shape_deactive"
        std::string openTrigger, closeTrigger;
    };
    explicit ToolPanel(Layout layout) : layout_(std::move(layout)) {}

    // Button i of the tools was pressed (after the faces switched).
    virtual void ToolChosen(int) {}
    virtual void ColorClicked(int index) = 0;
    virtual void ShapeClicked(int index) = 0;
    // Where the dismiss button's pivot goes, in screen pixels, with the options open and closed.
    virtual engine::Vector2 DismissOpenPosition() const = 0;
    virtual engine::Vector2 DismissClosedPosition() const = 0;

    // Tool i's active face, the other tools' inactive ones.
    void ShowTool(int index);
    // Colour i's active mask, the other colours' inactive one.
    void ShowColor(int index);
    // Shape i's active face, the other shapes' shared inactive one.
    void ShowShape(int index);
    void TintShapeButtons(const engine::Color& color);
    static void Tint(engine::ui::Button* button, const engine::Color& color);
    void Fire(const std::string& trigger);
    void MoveDismissButton(engine::Vector2 pixels);
    const Layout& layout() const { return layout_; }
    // By object name: the panel's own descendants first, then the whole scene.
    engine::GameObject* FindObject(const std::string& objectName) const;
    // Listeners on controls capture it and call the panel only while it lives.
    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

  private:
    void FindControls();
    void LoadSprites();
    void BindControls();
    engine::ui::Button* FindButton(const std::string& objectName) const;
    void ToolButtonClicked(int index);
    void SelectTool(int index);
    void CloseOptions();

    Layout layout_;
    std::array<engine::ui::Sprite, kToolCount> toolActive_, toolInactive_;
    engine::ui::Sprite colorActive_, colorInactive_;
    std::array<engine::ui::Sprite, kShapeCount> shapeActive_;
    engine::ui::Sprite shapeInactive_;
    // Listeners check this before reaching the panel, so a control that outlives it calls nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
