#include "atlas/MineralArt.h"

#include <cmath>
#include <cstdlib>

#include "atlas/Noise.h"

namespace atlas {

namespace {

// Compressed mineral blocks share a bevelled rim: bright along the top and left, dark along the
// bottom and right, so each block reads as a solid ingot-like cube. Returns the shade offset of the
// rim, or 0 inside.
float RimLight(int x, int y) {
    const int last = kTileSize - 1;
    if (y == 0 || x == 0) return (x == last || y == last) ? 0.0f : 0.45f;
    if (y == last || x == last) return -0.45f;
    if (y == 1 || x == 1) return (x == last - 1 || y == last - 1) ? 0.0f : 0.2f;
    if (y == last - 1 || x == last - 1) return -0.2f;
    return 0.0f;
}

// Distance from the tile centre in the diamond (taxicab) metric, 0.5 .. 15.
float Rhombus(int x, int y) {
    return std::abs(x - 7.5f) + std::abs(y - 7.5f);
}

Tile Coal() {
    const Ramp ramp{Hex(0x0b0b0b), Hex(0x131313), Hex(0x1b1b1b), Hex(0x252525), Hex(0x323232), Hex(0x4a4a4a)};
    return Tile::Paint([&](int x, int y) {
        // Pressed lumps, each lit on its upper left, with dark seams and the odd glossy glint.
        CellDistances cells = Cells(1301, x, y, 4);
        float lit = -(cells.offsetX + cells.offsetY) * 0.07f;
        float t =
            0.4f + lit + 0.15f * static_cast<float>(cells.nearestId % 3) / 2 + 0.15f * Random01(1302, x, y);
        if (cells.second - cells.nearest < 0.8f) t = 0.0f;
        if (Random01(1303, x, y) > 0.96f) t = 1.0f;
        return ramp.Pick(t + RimLight(x, y) * 0.5f);
    });
}

Tile Diamond() {
    const Ramp ramp{Hex(0x1f9b95), Hex(0x2cb8b0), Hex(0x4ccfc6), Hex(0x6ee3d9), Hex(0x9cf2e8), Hex(0xdcfffa)};
    return Tile::Paint([&](int x, int y) {
        float rim = RimLight(x, y);
        if (rim != 0.0f) return ramp.Pick(0.55f + rim);
        // Cut facets: bands along both diagonals, with a sparkle where they cross.
        int a = (x + y) % 6;
        int b = ((x - y) % 6 + 6) % 6;
        float t = 0.45f + 0.1f * Random01(1401, x, y);
        if (a == 0) t += 0.3f;
        if (b == 0) t -= 0.25f;
        if (a == 0 && b == 0) t = 1.0f;
        return ramp.Pick(t);
    });
}

Tile Emerald() {
    const Ramp ramp{Hex(0x005d1e), Hex(0x00802c), Hex(0x10a541), Hex(0x2bc65a), Hex(0x5ee485), Hex(0xb5ffcb)};
    return Tile::Paint([&](int x, int y) {
        float rim = RimLight(x, y);
        if (rim != 0.0f) return ramp.Pick(0.55f + rim);
        // Nested gem outlines around the centre, the light catching their upper left.
        int ring = static_cast<int>(Rhombus(x, y));
        float t = ring % 4 == 1 ? 0.2f : 0.55f;
        if (ring % 4 == 2 && x + y < kTileSize) t = 0.85f;
        if (ring < 2) t = 1.0f;
        return ramp.Pick(t + 0.08f * Random01(1501, x, y));
    });
}

Tile Gold() {
    const Ramp ramp{Hex(0xa8731a), Hex(0xd19a26), Hex(0xecbd34), Hex(0xf8d84b), Hex(0xfdeb7a), Hex(0xfffbc8)};
    return Tile::Paint([&](int x, int y) {
        float rim = RimLight(x, y);
        if (rim != 0.0f) return ramp.Pick(0.55f + rim);
        // Polished metal: a broad diagonal sheen, a softer second one and a fine brushed grain.
        int band = ((x + y) % kTileSize + kTileSize) % kTileSize;
        float t = 0.45f + 0.15f * SmoothNoise(1601, x, y, 2, 8);
        if (band >= 4 && band <= 6) t += 0.35f;
        if (band == 12) t += 0.2f;
        if (x == 2 || y == 2 || x == kTileSize - 3 || y == kTileSize - 3) t -= 0.15f;
        return ramp.Pick(t + 0.06f * Random01(1602, x, y));
    });
}

Tile Iron() {
    const Ramp ramp{Hex(0x8e8e8e), Hex(0xa5a5a5), Hex(0xbcbcbc), Hex(0xcdcdcd), Hex(0xdcdcdc), Hex(0xf2f2f2)};
    return Tile::Paint([&](int x, int y) {
        float rim = RimLight(x, y);
        if (rim != 0.0f) return ramp.Pick(0.55f + rim);
        // Rolled plates: three horizontal panels with grooves and a highlight on each panel's top.
        int panelY = (y - 2) % 4;
        float t = 0.55f + 0.1f * SmoothNoise(1701, x, y, 8, 1) + 0.05f * Random01(1702, x, y);
        if (panelY == 3) t = 0.1f;
        if (panelY == 0) t += 0.25f;
        return ramp.Pick(t);
    });
}

Tile Lapis() {
    const Ramp ramp{Hex(0x132f7a), Hex(0x1a3c93), Hex(0x2249a8), Hex(0x2d57b9), Hex(0x4672cb), Hex(0x8aa8e6)};
    return Tile::Paint([&](int x, int y) {
        float rim = RimLight(x, y);
        if (rim != 0.0f) return ramp.Pick(0.45f + rim * 0.8f);
        // The stone is mottled, with pale specks of calcite and golden pyrite.
        float t = 0.25f + 0.45f * Fractal(1801, x, y, 4, 2) + 0.2f * Random01(1802, x, y);
        float speck = Random01(1803, x, y);
        if (speck > 0.955f) return Hex(0xc9a94a);
        if (speck > 0.9f) t = 1.0f;
        return ramp.Pick(t);
    });
}

Tile Redstone() {
    const Ramp ramp{Hex(0x6e0a02), Hex(0x8f1205), Hex(0xae1c08), Hex(0xc92c10), Hex(0xe14a22), Hex(0xff8a5c)};
    return Tile::Paint([&](int x, int y) {
        float rim = RimLight(x, y);
        if (rim != 0.0f) return ramp.Pick(0.5f + rim * 0.8f);
        // Charged dust in a lattice of dots that glow at their centre.
        float t = 0.4f + 0.2f * SmoothNoise(1901, x, y, 4) + 0.1f * Random01(1902, x, y);
        int cx = (x + 2) % 4;
        int cy = (y + 2 + ((x + 2) / 4 % 2) * 2) % 4;
        if (cx == 0 && cy == 0)
            t = 1.0f;
        else if ((cx == 0 && (cy == 1 || cy == 3)) || (cy == 0 && (cx == 1 || cx == 3)))
            t -= 0.3f;
        return ramp.Pick(t);
    });
}

}  // namespace

BlockFaces CoalBlockArt() {
    return BlockFaces::Same(Coal());
}
BlockFaces DiamondBlockArt() {
    return BlockFaces::Same(Diamond());
}
BlockFaces EmeraldBlockArt() {
    return BlockFaces::Same(Emerald());
}
BlockFaces GoldBlockArt() {
    return BlockFaces::Same(Gold());
}
BlockFaces IronBlockArt() {
    return BlockFaces::Same(Iron());
}
BlockFaces LapisBlockArt() {
    return BlockFaces::Same(Lapis());
}
BlockFaces RedstoneBlockArt() {
    return BlockFaces::Same(Redstone());
}

}  // namespace atlas
