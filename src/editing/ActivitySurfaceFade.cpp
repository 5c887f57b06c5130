/*
 * Finds the two keys around a time and eases between their values.
 */
#include "editing/ActivitySurfaceFade.h"

#include <cstddef>

FadeCurve FadeCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // With no time to fade in, a single key makes the end value hold at once.
    if (!(endTime > startTime)) return FadeCurve({{startTime, endValue}});
    return FadeCurve({{startTime, startValue}, {endTime, endValue}});
}

float FadeCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        // Skipping at equality also passes over two keys with the same time, so the division below
        // never has a zero span.
        if (time >= b.time) continue;
        // A quarter of the way from 0 to 1, the eased value is 0.0625 * 2.5, about 0.156.
        const float t = (time - a.time) / (b.time - a.time);
        // Cubic Hermite with both tangents zero.
        const float eased = t * t * (3.0f - 2.0f * t);
        return a.value + (b.value - a.value) * eased;
    }
    return keys_.back().value;
}
