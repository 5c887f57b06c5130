/*
 * Runs a linear fade of the tint: CrossFadeColor records the start, target and duration, and
 * Update moves the current tint along by frame time until the duration has passed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    rect_ = &RequireRectTransform(gameObject());
}

void Graphic::Update() {
    // Both are 0 when no fade is set, so this also prevents dividing by zero below.
    if (fadeElapsed_ >= fadeDuration_) return;
    fadeElapsed_ += Time::deltaTime();
    const float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    fadeCurrent_ = glm::mix(fadeFrom_, fadeTo_, t);
}

void Graphic::CrossFadeColor(Color target, float duration, bool useAlpha, bool useRGB) {
    if (!useAlpha && !useRGB) return;
    if (!useAlpha) target.w = fadeCurrent_.w;
    if (!useRGB) target = Color(Vector3(fadeCurrent_), target.w);
    // Starting from the current tint keeps an interrupted fade from jumping.
    fadeFrom_ = fadeCurrent_;
    fadeTo_ = target;
    if (duration <= 0.0f) {
        fadeCurrent_ = target;
        fadeDuration_ = fadeElapsed_ = 0.0f;
        return;
    }
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, true, false);
}

}  // namespace engine::ui
