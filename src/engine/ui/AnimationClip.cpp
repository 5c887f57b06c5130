/*
 * Samples keyframe curves by searching for the two keys around a time, and builds clips whose keys
 * are sorted on entry, the order that both evaluation and clip length rely on.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine::ui {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The tests above leave a time strictly inside the keys, so next is neither the first key nor
    // the end, and next - 1 exists.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float t = (time - a.time) / span;
    switch (a.interpolation) {
        case Interpolation::Constant:
            return a.value;
        case Interpolation::Smooth:
            // A t of 0.25 becomes 0.15625, with zero slope at both keys.
            t = t * t * (3.0f - 2.0f * t);
            break;
        case Interpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * t;
}

float AnimationClip::length() const {
    float end = 0.0f;
    for (const AnimationCurve& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    return end;
}

AnimationClip& AnimationClip::Add(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    // Keys at equal times keep their given order, so two of them make a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

}  // namespace engine::ui
