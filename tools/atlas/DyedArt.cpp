#include "atlas/DyedArt.h"

#include "atlas/DyeColors.h"
#include "atlas/Noise.h"

namespace atlas {

namespace {

// Poured and set: smooth, with only the faintest mottling. The mottling is added rather than
// multiplied so that black concrete has it too.
Tile Concrete(Rgba color, uint32_t seed) {
    return Tile::Paint([&](int x, int y) {
        float mottle = 0.6f * SmoothNoise(seed, x, y, 4) + 0.4f * Random01(seed + 1, x, y);
        float offset = (mottle - 0.5f) * 10.0f;
        return Rgba{ClampByte(color.r + offset), ClampByte(color.g + offset), ClampByte(color.b + offset),
                    255};
    });
}

// Fired clay: matte, a little grainier than concrete, with the odd darker fleck.
Tile Terracotta(Rgba color, uint32_t seed) {
    return Tile::Paint([&](int x, int y) {
        float t = 0.5f * Fractal(seed, x, y, 4, 2) + 0.5f * Random01(seed + 1, x, y);
        if (Random01(seed + 2, x, y) > 0.96f) return Shade(color, 0.86f);
        return Shade(color, 0.93f + 0.1f * t);
    });
}

}  // namespace

BlockFaces ConcreteArt(int dye) {
    return BlockFaces::Same(Concrete(ConcreteColor(dye), 3000 + dye * 10));
}
BlockFaces PlainTerracottaArt() {
    return BlockFaces::Same(Terracotta(PlainTerracottaColor(), 3200));
}
BlockFaces TerracottaArt(int dye) {
    return BlockFaces::Same(Terracotta(TerracottaColor(dye), 3300 + dye * 10));
}

}  // namespace atlas
