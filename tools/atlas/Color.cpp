/*
 * Does the colour arithmetic for the block art; blending and shading round and clamp through
 * ClampByte, and ramps build their shades from Shade.
 */
#include "atlas/Color.h"

#include <cmath>

namespace atlas {

uint8_t ClampByte(float value) {
    // Clamping comes before the narrowing cast, so 300 becomes 255 instead of wrapping to 44.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Rgba Mix(Rgba a, Rgba b, float t) {
    // The difference is a signed int, so blending downwards works: 200 towards 100 at 0.25 gives
    // 175.
    auto blend = [t](uint8_t x, uint8_t y) { return ClampByte(x + (y - x) * t); };
    return {blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b), blend(a.a, b.a)};
}

Rgba Shade(Rgba c, float factor) {
    return {ClampByte(c.r * factor), ClampByte(c.g * factor), ClampByte(c.b * factor), c.a};
}

Rgba WithAlpha(Rgba c, uint8_t alpha) {
    return {c.r, c.g, c.b, alpha};
}

float Luma(Rgba c) {
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

Ramp Ramp::Around(Rgba base, int count, float dark, float light) {
    Ramp ramp{};
    for (int i = 0; i < count; ++i) {
        // A single shade takes the middle factor, which also avoids dividing by zero. Three shades
        // from 0.6 to 1.2 get 0.6, 0.9 and 1.2.
        float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0.5f;
        ramp.shades_.push_back(Shade(base, dark + (light - dark) * t));
    }
    return ramp;
}

Rgba Ramp::Pick(float t) const {
    // The cap below 1 keeps t = 1 on the last shade: with four, 3.9996 floors to 3. The ramp must
    // hold at least one shade.
    int index = static_cast<int>(std::floor(std::clamp(t, 0.0f, 0.9999f) * Size()));
    return shades_[index];
}

}  // namespace atlas
