/*
 * Converts packed 8-bit sRGB to OKLab: the channels are made linear, mixed into three responses,
 * cube-rooted, and mixed again into L, a and b.
 */
#include "import/picture/Oklab.h"

#include <cmath>

namespace importing {

namespace {

// Undoes the sRGB curve, giving 0 for 0 and 1 for 255. The straight piece near black serves
// channels up to 10 (10 / 255 = 0.039).
float Linear(uint32_t channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

Oklab ToOklab(uint32_t rgb) {
    const float r = Linear((rgb >> 16) & 0xFF), g = Linear((rgb >> 8) & 0xFF), b = Linear(rgb & 0xFF);
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

}  // namespace importing
