/*
 * Sets a uniform scale from the running time each frame, keeping no state of its own; where the
 * sine peaks the scale is (1 + 4) / 4 = 1.25, and its negative half is cut to 0.
 */
#include "app/decorations/AttentionIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

float AttentionIcon::ScaleAt(float seconds) {
    return (std::max(0.0f, std::sin(5.0f * seconds)) + 4.0f) * 0.25f;
}

void AttentionIcon::Update() {
    transform().localScale = engine::Vector3(ScaleAt(engine::Time::time()));
}
