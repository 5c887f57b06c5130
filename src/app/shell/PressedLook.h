#pragma once
// The pressed look of the menu's main buttons: while the pointer holds one down, its face gets the
// pressed sprite (or, for a face without a sprite, a shade darker) and its label sits 4 units lower.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

class PressedLook {
  public:
    struct Row {
        std::string button, image, pressedSprite, normalSprite, label;  // label: none when empty
    };
    // The menu's table of buttons.
    static const std::vector<Row>& MenuRows();

    // Finds the rows' objects (a row whose button or image is missing is left out).
    void Bind(engine::Scene& scene, const std::vector<Row>& rows);
    // Follows each button's pointer: pressed while it is held down on it.
    void Update();
    // Whether the named button shows its pressed look now.
    bool IsPressed(const std::string& button) const;

  private:
    struct Bound {
        const Row* row;
        engine::GameObject* button;
        engine::GameObject* image;
        engine::GameObject* label;
        engine::Color normalColor{1.0f};
        engine::Vector2 labelAt{0.0f};  // where the layout put the label
        bool pressed = false;
    };
    void Apply(Bound& bound, bool pressed) const;
    std::vector<Bound> bound_;
};

}  // namespace app
