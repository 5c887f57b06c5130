/*
 * Makes sure on waking that the object has a RectTransform.
 */
#include "engine/ui/Mask.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::Awake() {
    RequireRectTransform(gameObject());
}

}  // namespace engine::ui
