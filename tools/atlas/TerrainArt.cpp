#include "atlas/TerrainArt.h"

#include <cmath>

#include "atlas/Masonry.h"
#include "atlas/Noise.h"

namespace atlas {

namespace {

const Ramp kGrass{Hex(0x3f7a26), Hex(0x4c8b2d), Hex(0x5a9c35), Hex(0x68ac3d), Hex(0x79bd47), Hex(0x8ccb55)};
const Ramp kDirt{Hex(0x553925), Hex(0x664430), Hex(0x78523a), Hex(0x896043), Hex(0x996c4c), Hex(0xa87b58)};
const Ramp kStone{Hex(0x5f5f5f), Hex(0x6b6b6b), Hex(0x767676), Hex(0x808080), Hex(0x8b8b8b), Hex(0x979797)};

// Mostly per-pixel grain over a gentle blotchy undertone.
float Grain(uint32_t seed, int x, int y, float blotchiness, int cells = 4) {
    return (1 - blotchiness) * Random01(seed, x, y) + blotchiness * SmoothNoise(seed + 1, x, y, cells);
}

Tile GrassTop() {
    return Tile::Paint([](int x, int y) {
        float t = Grain(101, x, y, 0.45f);
        // A few brighter blades catch the light.
        if (Random01(102, x, y) > 0.93f) t = 1;
        return kGrass.Pick(t);
    });
}

Tile Dirt() {
    return Tile::Paint([](int x, int y) {
        float t = Grain(201, x, y, 0.4f);
        float pebble = Random01(202, x, y);
        if (pebble > 0.95f) return kDirt[5];
        if (pebble < 0.05f) return kDirt[0];
        return kDirt.Pick(0.1f + t * 0.8f);
    });
}

Tile GrassSide() {
    Tile tile = Dirt();
    for (int x = 0; x < kTileSize; ++x) {
        // The turf hangs 2 to 4 pixels over the edge, with the odd longer tuft.
        int depth = 2 + static_cast<int>(Random01(111, x, 0) * 3);
        if (Random01(112, x, 0) > 0.8f) depth += 2;
        for (int y = 0; y < depth; ++y) {
            float t = Grain(113, x, y, 0.3f);
            // The turf darkens towards its ragged lower edge.
            float edge = y == depth - 1 ? 0.35f : 0.0f;
            tile.At(x, y) = kGrass.Pick(0.15f + t * 0.85f - edge);
        }
        // A dark line of roots and shadow under the turf.
        if (depth < kTileSize && Random01(114, x, 0) > 0.4f) tile.At(x, depth) = kDirt[0];
    }
    return tile;
}

Tile Stone() {
    return Tile::Paint([](int x, int y) {
        float t = 0.55f * Fractal(301, x, y, 4, 2) + 0.45f * Random01(302, x, y);
        // Dark flecks in short horizontal runs.
        if (Random01(303, x / 2, y) > 0.9f && Random01(304, x, y) > 0.3f) return kStone[0];
        return kStone.Pick(t);
    });
}

// Bevelled edges make a brick stand out from its mortar: lit from the top left.
float Bevel(const BrickCell& cell, int width, int height) {
    if (cell.localY == 0 || cell.localX == 0) return 0.18f;
    if (cell.localY == height - 2 || cell.localX == width - 2) return -0.18f;
    return 0.0f;
}

Tile StoneBricks() {
    const Ramp brick{Hex(0x626262), Hex(0x6e6e6e), Hex(0x797979),
                     Hex(0x838383), Hex(0x8e8e8e), Hex(0x9c9c9c)};
    return Tile::Paint([&](int x, int y) {
        BrickCell cell = RunningBond(x, y, 8, 16, 8);
        if (cell.joint) return Random01(401, x, y) > 0.7f ? Hex(0x474747) : Hex(0x505050);
        float t = 0.3f + 0.45f * Fractal(402 + cell.id, x, y, 4, 2) + 0.25f * Random01(403, x, y);
        // Worn chips along the brick faces.
        if (Random01(404, x, y) > 0.94f) t = 0.05f;
        return brick.Pick(t + Bevel(cell, 16, 8));
    });
}

Tile Bricks() {
    const Rgba mortar = Hex(0xa29d93);
    const Ramp shades[] = {
        {Hex(0x7a3a2c), Hex(0x8a4433), Hex(0x96503c), Hex(0xa45d47)},
        {Hex(0x82402f), Hex(0x924a38), Hex(0xa05542), Hex(0xae624c)},
        {Hex(0x733628), Hex(0x833f30), Hex(0x904a39), Hex(0x9c5542)},
    };
    return Tile::Paint([&](int x, int y) {
        BrickCell cell = RunningBond(x, y, 4, 8, 4);
        if (cell.joint) return Random01(501, x, y) > 0.8f ? Shade(mortar, 0.88f) : mortar;
        const Ramp& ramp = shades[Hash(502, cell.id, 0) % 3];
        float t = 0.35f + 0.5f * Random01(503, x, y);
        if (cell.localY == 0) t += 0.3f;                      // lit upper edge
        if (cell.localY == 2 && cell.localX >= 5) t -= 0.3f;  // shadow under the next brick's end
        return ramp.Pick(t);
    });
}

const Ramp kSand{Hex(0xa8965f), Hex(0xbfad78), Hex(0xcdbc88), Hex(0xd8c995), Hex(0xe0d3a2), Hex(0xe9dfb4)};

Tile SandstoneTop() {
    return Tile::Paint([](int x, int y) {
        float t = 0.55f + 0.25f * SmoothNoise(601, x, y, 4) + 0.15f * Random01(602, x, y);
        // A bevelled edge keeps the smooth top readable at a distance.
        if (x == 0 || y == 0) t += 0.2f;
        if (x == kTileSize - 1 || y == kTileSize - 1) t = 0.2f;
        return kSand.Pick(t);
    });
}

Tile SandstoneSide() {
    return Tile::Paint([](int x, int y) {
        float strata = SmoothNoise(611, x, y, 2, 16);
        float t = 0.4f + 0.3f * strata + 0.15f * Random01(612, x, y);
        if (y <= 2) t = 0.8f + 0.2f * Random01(613, x, y);  // smooth cap
        if (y == 3) t = 0.0f;                               // shadow line under the cap
        if (y == 4) t = 0.3f;
        if (y == 9 && Random01(614, x / 3, y) > 0.2f) t = 0.2f;  // a softer bedding line
        if (y >= 13) t = 0.25f + 0.2f * Random01(615, x, y);     // darker foot
        if (y == kTileSize - 1) t = 0.05f;
        return kSand.Pick(t);
    });
}

Tile SandstoneBottom() {
    return Tile::Paint([](int x, int y) {
        float t = 0.3f + 0.35f * Fractal(621, x, y, 4, 2) + 0.3f * Random01(622, x, y);
        if (Random01(623, x, y) > 0.92f) t = 0.0f;
        return kSand.Pick(t);
    });
}

Tile Obsidian() {
    const Ramp ramp{Hex(0x0c0814), Hex(0x140d20), Hex(0x1d132d), Hex(0x291c3d), Hex(0x3a2a55), Hex(0x56427a)};
    return Tile::Paint([&](int x, int y) {
        CellDistances cells = Cells(701, x, y, 4);
        float t = 0.15f + 0.4f * Fractal(702, x, y, 4, 2) + 0.15f * Random01(703, x, y);
        // Glassy facets with purple glints along their ridges.
        float ridge = cells.second - cells.nearest;
        if (ridge < 0.9f) t += 0.35f;
        if ((cells.nearestId & 3) == 0) t -= 0.12f;
        if (Random01(704, x, y) > 0.97f) t = 1.0f;
        return ramp.Pick(t);
    });
}

}  // namespace

BlockFaces GrassBlockArt() {
    return {GrassTop(), GrassSide(), Dirt()};
}
BlockFaces DirtArt() {
    return BlockFaces::Same(Dirt());
}
BlockFaces StoneArt() {
    return BlockFaces::Same(Stone());
}
BlockFaces StoneBricksArt() {
    return BlockFaces::Same(StoneBricks());
}
BlockFaces BricksArt() {
    return BlockFaces::Same(Bricks());
}
BlockFaces SmoothSandstoneArt() {
    return {SandstoneTop(), SandstoneSide(), SandstoneBottom()};
}
BlockFaces ObsidianArt() {
    return BlockFaces::Same(Obsidian());
}

}  // namespace atlas
