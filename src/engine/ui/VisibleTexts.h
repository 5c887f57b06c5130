#pragma once
// The text labels a user can see now, for scripted checks of what the screen says: active and enabled,
// with text, not faded away (group and colour alpha), and at least partly on screen and inside the masks
// above them. A panel parked off screen is not seen. In drawing order.
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::ui {

struct VisibleText {
    std::string object;  // the label's object name, or its parent's when the label's object is unnamed
    std::string text;
};

std::vector<VisibleText> VisibleTexts(const Scene& scene);

}  // namespace engine::ui
