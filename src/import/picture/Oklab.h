#pragma once
// Björn Ottosson's OKLab colour space, in which the straight distance between two colours follows how
// different people see them: the measure for picking the block kind nearest a pixel's colour.
#include <cstdint>

namespace importing {

struct Oklab {
    float L = 0, a = 0, b = 0;
};

// From 8-bit sRGB (0xRRGGBB).
Oklab ToOklab(uint32_t rgb);

inline float SquaredDistance(const Oklab& p, const Oklab& q) {
    const float dL = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return dL * dL + da * da + db * db;
}

}  // namespace importing
