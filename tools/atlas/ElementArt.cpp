/*
 * Builds the tiles pixel by pixel: layers of noise add up to a level t that picks a colour from a
 * ramp, while crests, cracks and glowing seams return early with colours of their own. The layers
 * use separate seeds so that their patterns do not line up. The public functions at the end put
 * the one painted tile on all faces of the block.
 */
#include "atlas/ElementArt.h"

#include <cmath>
#include <numbers>

#include "atlas/Noise.h"

namespace atlas {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Long soft ripples that run across the tile and wrap at its edges.
float Ripple(uint32_t seed, int x, int y) {
    float wobble = SmoothNoise(seed, x, y, 4);
    // The wave repeats every 8 rows, two whole waves per tile, and the inner sine makes one full
    // turn across 16 columns, so both meet themselves at the edges. The noise only shifts the
    // phase, which keeps the result in 0..1.
    return 0.5f +
           0.5f * std::sin(kTwoPi * (y + 2.0f * std::sin(kTwoPi * x / kTileSize) + 3.0f * wobble) / 8.0f);
}

Tile Water() {
    const Ramp ramp{Hex(0x2a58b8), Hex(0x3264c6), Hex(0x3b70d2), Hex(0x477cdb), Hex(0x5a8de3)};
    return Tile::Paint([&](int x, int y) {
        float ripple = Ripple(801, x, y);
        float t = 0.2f + 0.55f * ripple + 0.15f * Random01(802, x, y);
        // About a quarter of the crest pixels fall through to the ramp, which breaks up the white
        // lines. Crests are also slightly more opaque, with alpha 198 instead of 178.
        if (ripple > 0.93f && Random01(803, x, y) > 0.25f) return Hex(0x8fb6f2, kWaterAlpha + 20);  // crests
        return WithAlpha(ramp.Pick(t), kWaterAlpha);
    });
}

Tile Ice() {
    const Ramp ramp{Hex(0x80a9ec), Hex(0x8fb5f1), Hex(0x9ec0f4), Hex(0xafccf7), Hex(0xc2d9fa)};
    return Tile::Paint([&](int x, int y) {
        float t = 0.25f + 0.45f * SmoothNoise(901, x, y, 4) + 0.15f * Random01(902, x, y);
        // Frosty streaks running down to the right, and a few fine cracks.
        int diagonal = ((x - y) % kTileSize + kTileSize) % kTileSize;
        // x - y is constant along a line running down to the right, and the wrap carries a streak
        // over the edge: pixel (0, 13) gives -13, which becomes 3, the same streak as (3, 0).
        if (diagonal == 3 || diagonal == 4 || diagonal == 11) t += 0.35f;
        CellDistances cells = Cells(903, x, y, 3);
        // The two distances are nearly equal only midway between two cell points, so this traces
        // thin lines along the cell borders.
        if (cells.second - cells.nearest < 0.6f) return Hex(0xe4effd, kIceAlpha + 25);
        return WithAlpha(ramp.Pick(t), kIceAlpha);
    });
}

Tile Lava() {
    const Ramp ramp{Hex(0xa22a08), Hex(0xc8430a), Hex(0xe2610d), Hex(0xf2861a), Hex(0xf9ae2f), Hex(0xffd75e)};
    return Tile::Paint([&](int x, int y) {
        // Bending the lookup by a second, broader noise gives lava its swirling, flowing look.
        float px = x + 0.5f + 5.0f * (SmoothNoise(1001, x, y, 2) - 0.5f);
        // The shift is at most 2.5 pixels either way, so the position can leave the tile; the
        // wrapped lattice lookup accepts that.
        float py = y + 0.5f + 5.0f * (SmoothNoise(1002, x, y, 2) - 0.5f);
        float t = 0.55f * SmoothNoiseAt(1003, px, py, 4) + 0.3f * SmoothNoiseAt(1004, px, py, 8) +
                  0.15f * Random01(1005, x, y);
        // Stretches the contrast around the middle, because summed noise crowds towards 0.5: 0.7
        // becomes 0.82 and 0.3 becomes 0.18.
        t = (t - 0.5f) * 1.6f + 0.5f;
        if (Random01(1006, x, y) > 0.975f) t = 1.0f;
        return ramp.Pick(t);
    });
}

Tile Magma() {
    const Ramp rock{Hex(0x2f0f08), Hex(0x3d150b), Hex(0x4c1b0e), Hex(0x5c2413)};
    return Tile::Paint([&](int x, int y) {
        CellDistances cells = Cells(1101, x, y, 4);
        float crack = cells.second - cells.nearest;
        // Glowing seams between the cooled plates, hottest in their middle.
        if (crack < 0.55f) return Random01(1102, x, y) > 0.5f ? Hex(0xffb32c) : Hex(0xff9424);
        if (crack < 1.3f) return Random01(1103, x, y) > 0.35f ? Hex(0xdb5a14) : Hex(0xb23c0e);
        // The id is the same for a whole plate, so its share (0, 0.1 or 0.2) tints plates apart,
        // while the random share varies by pixel.
        float t = 0.2f + 0.5f * Random01(1104, x, y) + 0.3f * static_cast<float>(cells.nearestId % 3) / 3;
        return rock.Pick(t);
    });
}

Tile Glowstone() {
    const Ramp ramp{Hex(0x7a4c1a), Hex(0xb2782c), Hex(0xdca443), Hex(0xf5c955), Hex(0xfde38a), Hex(0xfff7cc)};
    return Tile::Paint([&](int x, int y) {
        // Crystal clusters, each with its own brightness, a glowing core and a dark rim.
        CellDistances cells = Cells(1201, x, y, 4);
        float level = static_cast<float>(cells.nearestId % 4) / 3;
        // Offsets are negative above and left of the cluster's point, so that side brightens: 2
        // pixels left and 2 up adds 0.24.
        float lit = -(cells.offsetX + cells.offsetY) * 0.06f;
        float t = 0.5f + 0.4f * level + lit + 0.2f * (Random01(1202, x, y) - 0.5f);
        if (cells.nearest < 1.0f) t = 1.0f;
        // Tested after the core so that the rim wins where two points lie close together and both
        // conditions hold.
        if (cells.second - cells.nearest < 0.8f) t = 0.15f + 0.2f * Random01(1203, x, y);
        return ramp.Pick(t);
    });
}

}  // namespace

BlockFaces WaterArt() {
    return BlockFaces::Same(Water());
}
BlockFaces IceArt() {
    return BlockFaces::Same(Ice());
}
BlockFaces LavaArt() {
    return BlockFaces::Same(Lava());
}
BlockFaces MagmaBlockArt() {
    return BlockFaces::Same(Magma());
}
BlockFaces GlowstoneArt() {
    return BlockFaces::Same(Glowstone());
}

}  // namespace atlas
