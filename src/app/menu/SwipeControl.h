#pragma once
// Closes the main menu's creations panel with a swipe to the right: a touch that ends more than
// DragDistance from where it began, mostly across and rightwards, raises "HideMakings" on the animator
// of its object while the menu says the panel is open.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {
class Animator;
}

class SwipeControl : public engine::Component {
  public:
    engine::Vector2 fp{0.0f}, lp{0.0f};
    float DragDistance = 120.0f;  // pixels
    bool creationListOpen = false;

    // Whether a touch from `first` to `last` is a closing swipe.
    static bool IsCloseSwipe(engine::Vector2 first, engine::Vector2 last, float dragDistance);
    void Update() override;
};
