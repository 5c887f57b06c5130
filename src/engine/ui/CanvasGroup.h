#pragma once
// Fades and locks a whole branch of the UI: its alpha multiplies every graphic below it, and it can
// make the controls below it non-interactable or let the pointer pass through them.
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // groups above this one no longer apply below it
};

// The combined effect of the groups on an object and its ancestors.
float GroupAlpha(const GameObject& object);
bool GroupsAllowInteraction(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);

}  // namespace engine::ui
