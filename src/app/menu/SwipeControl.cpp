/*
 * Mirrors the menu's open flag each frame, then follows touches: Began sets both points, Moved
 * shifts the last, and Ended tests the pair. An accepted swipe closes the panel through the menu.
 */
#include "app/menu/SwipeControl.h"

#include <cmath>

#include "app/menu/Menu.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"

bool SwipeControl::IsCloseSwipe(engine::Vector2 first, engine::Vector2 last, float dragDistance) {
    const engine::Vector2 d = last - first;
    const bool far = std::abs(d.x) > dragDistance || std::abs(d.y) > dragDistance;
    // With a distance of 120, a move of (150, 40) closes; (150, 200) is mostly vertical and (-150,
    // 40) runs left, so neither does.
    return far && std::abs(d.x) > std::abs(d.y) && last.x > first.x;
}

void SwipeControl::Update() {
    if (engine::GameObject* canvas = gameObject().scene().Find("Canvas"))
        if (const auto* menu = canvas->GetComponent<Menu>()) creationListOpen = menu->creationListOpen;
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) fp = lp = touch.position;
        if (touch.phase == engine::TouchPhase::Moved) lp = touch.position;
        if (touch.phase != engine::TouchPhase::Ended) continue;
        if (!IsCloseSwipe(fp, lp, DragDistance) || !creationListOpen) continue;
        if (engine::GameObject* canvas = gameObject().scene().Find("Canvas"))
            if (auto* menu = canvas->GetComponent<Menu>()) {
                // The menu's own handler raises HideMakings and brings the root menu back with it.
                menu->HideMymakingsClicked();
                // Skips the trigger below, which serves a scene without a Menu on its Canvas.
                continue;
            }
        if (auto* animator = gameObject().GetComponent<engine::ui::Animator>())
            animator->SetTrigger("HideMakings");
    }
}
