/*
 * Combines the enabled canvas groups on an object and its ancestors into one alpha and two flags,
 * using the same upward walk for each. Without a group the results are 1, true and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine::ui {
namespace {
// Calls `visit` for each enabled group from the object upward until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled) {
                visit(*g);
                // Only noted here, so the other groups on the same object still count before the
                // walk ends.
                stop = stop || g->ignoreParentGroups;
            }
        if (stop) return;
    }
}
}  // namespace

float GroupAlpha(const GameObject& object) {
    float a = 1.0f;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool GroupsAllowInteraction(const GameObject& object) {
    bool allow = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allow = allow && g.interactable; });
    return allow;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    bool block = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { block = block && g.blocksRaycasts; });
    return block;
}

}  // namespace engine::ui
