#pragma once
// The mixed creation of the mesh export benchmarks: the largest build size with ground, a dome, pillars
// and loose blocks, so that its meshes have many kinds, transparent and opaque neighbours and isolated
// cells with all six faces.
#include <cmath>
#include <cstdint>

#include "model/ColorCode.h"

namespace bench {

constexpr int kMixedCreationEdge = 124;

inline uint32_t Hash(int x, int y, int z) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Rolling ground in layers with ore specks, a glass dome, concrete pillars and loose blocks of every kind
// in the air: many kinds, transparent and opaque neighbours, and isolated cells with all six faces.
inline ColorCode MixedKind(int x, int y, int z) {
    const uint32_t h = Hash(x, y, z);
    const int ground = 40 + static_cast<int>(12 * std::sin(x * 0.11) + 10 * std::cos(z * 0.07));
    if (y < ground - 4)
        return h % 40 == 0 ? ColorCode::GoldBlock : h % 40 == 1 ? ColorCode::CoalBlock : ColorCode::Stone;
    if (y < ground - 1) return ColorCode::Dirt;
    if (y < ground) return ColorCode::GrassBlock;
    const int dx = x - 62, dy = y - 55, dz = z - 62;
    const int d2 = dx * dx + dy * dy + dz * dz;
    if (d2 >= 28 * 28 && d2 < 29 * 29) return h % 3 ? ColorCode::Glass : ColorCode::StainedGlassLightBlue;
    if (x % 20 < 2 && z % 20 < 2 && y < 100) return static_cast<ColorCode>(38 + (x / 20 + z / 20) % 16);
    if (h % 50 == 0) return static_cast<ColorCode>(1 + h / 50 % (kColorCodeCount - 1));
    return ColorCode::Clear;
}

}  // namespace bench
