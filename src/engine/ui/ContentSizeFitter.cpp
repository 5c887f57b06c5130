/*
 * Requires a RectTransform on the fitter's object when it awakes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Awake() {
    RequireRectTransform(gameObject());
}

}  // namespace engine::ui
