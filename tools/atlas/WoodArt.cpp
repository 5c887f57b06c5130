#include "atlas/WoodArt.h"

#include <algorithm>
#include <cmath>

#include "atlas/Masonry.h"
#include "atlas/Noise.h"

namespace atlas {

namespace {

struct WoodColors {
    Ramp bark;    // dark to light
    Ramp timber;  // the cut wood of planks and log ends
    Ramp leaves;
};

const WoodColors& ColorsOf(Wood wood) {
    static const WoodColors kOak{{Hex(0x3e2d17), Hex(0x4d3920), Hex(0x5e4628), Hex(0x6d5431), Hex(0x7e623a)},
                                 {Hex(0x7d5f37), Hex(0x937242), Hex(0xa6834e), Hex(0xb8945a), Hex(0xc6a366)},
                                 {Hex(0x275f14), Hex(0x32731b), Hex(0x3f8823), Hex(0x4d9b2c), Hex(0x60ad3a)}};
    static const WoodColors kBirch{
        {Hex(0xa8a69c), Hex(0xc4c2b8), Hex(0xd6d4cb), Hex(0xe3e1d9), Hex(0xf0efe9)},
        {Hex(0xa8925c), Hex(0xbba56c), Hex(0xc9b57a), Hex(0xd6c388), Hex(0xe1d096)},
        {Hex(0x4a6e2c), Hex(0x5a8235), Hex(0x6b953f), Hex(0x7da84c), Hex(0x92ba5d)}};
    static const WoodColors kJungle{
        {Hex(0x35290f), Hex(0x453614), Hex(0x56451b), Hex(0x665422), Hex(0x77632b)},
        {Hex(0x875d3e), Hex(0x9b6d49), Hex(0xad7c55), Hex(0xbe8b60), Hex(0xcc9a6c)},
        {Hex(0x1f6c0f), Hex(0x2a8615), Hex(0x379d1c), Hex(0x46b325), Hex(0x5cc734)}};
    static const WoodColors kAcacia{
        {Hex(0x47433c), Hex(0x57534a), Hex(0x686358), Hex(0x787265), Hex(0x898273)},
        {Hex(0x8c4624), Hex(0xa3532b), Hex(0xb76233), Hex(0xc8703c), Hex(0xd57f47)},
        {Hex(0x4f6a16), Hex(0x5f7e1c), Hex(0x709323), Hex(0x82a52c), Hex(0x96b83a)}};
    static const WoodColors kSpruce{
        {Hex(0x24180a), Hex(0x2f200e), Hex(0x3b2913), Hex(0x473218), Hex(0x553c1e)},
        {Hex(0x5a3f21), Hex(0x6a4b28), Hex(0x7a5830), Hex(0x896438), Hex(0x977142)},
        {Hex(0x223d22), Hex(0x2b4b2a), Hex(0x355a33), Hex(0x40693d), Hex(0x4e7a4a)}};
    static const WoodColors kDarkOak{
        {Hex(0x211709), Hex(0x2b1e0d), Hex(0x362612), Hex(0x412f17), Hex(0x4d381c)},
        {Hex(0x38220e), Hex(0x452b12), Hex(0x523417), Hex(0x5f3e1c), Hex(0x6c4822)},
        {Hex(0x1c4a0e), Hex(0x255b13), Hex(0x2e6b18), Hex(0x397c1f), Hex(0x468d28)}};
    switch (wood) {
        case Wood::Oak:
            return kOak;
        case Wood::Birch:
            return kBirch;
        case Wood::Jungle:
            return kJungle;
        case Wood::Acacia:
            return kAcacia;
        case Wood::Spruce:
            return kSpruce;
        case Wood::DarkOak:
            return kDarkOak;
    }
    return kOak;
}

uint32_t SeedOf(Wood wood) {
    return 2000 + static_cast<uint32_t>(wood) * 100;
}

// Bark: grain running along the log with deep dark furrows.
Tile Bark(Wood wood) {
    const Ramp& bark = ColorsOf(wood).bark;
    const uint32_t seed = SeedOf(wood);
    return Tile::Paint([&](int x, int y) {
        float t = 0.25f + 0.5f * SmoothNoise(seed, x, y, 8, 2) + 0.25f * Random01(seed + 1, x, y);
        // Furrows: some columns are split for a run of pixels.
        float furrow = SmoothNoise(seed + 2, x, y, 16, 4);
        if (Random01(seed + 3, x, 0) > 0.55f && furrow > 0.45f) t = 0.05f;
        if (Random01(seed + 4, x, y) > 0.94f) t = 1.0f;
        return bark.Pick(t);
    });
}

// Birch bark: pale and papery with dark horizontal scars.
Tile BirchBark() {
    const Ramp& bark = ColorsOf(Wood::Birch).bark;
    const uint32_t seed = SeedOf(Wood::Birch);
    Tile tile = Tile::Paint([&](int x, int y) {
        float t = 0.45f + 0.35f * SmoothNoise(seed, x, y, 8, 2) + 0.2f * Random01(seed + 1, x, y);
        return bark.Pick(t);
    });
    // Each scar is a short dark dash with a grey fringe; rows are spaced so scars do not merge.
    const Rgba scar = Hex(0x2f2b25);
    const Rgba fringe = Hex(0x6b675c);
    for (int row = 0; row < 6; ++row) {
        int y = row * 3 + static_cast<int>(Random01(seed + 5, row, 0) * 2);
        if (y >= kTileSize) continue;
        int start = static_cast<int>(Random01(seed + 6, row, 0) * kTileSize);
        int length = 2 + static_cast<int>(Random01(seed + 7, row, 0) * 4);
        for (int i = 0; i < length; ++i) tile.Wrapped(start + i, y) = scar;
        tile.Wrapped(start - 1, y) = fringe;
        tile.Wrapped(start + length, y) = fringe;
        if (Random01(seed + 8, row, 0) > 0.5f) tile.Wrapped(start + 1, y + 1) = fringe;
    }
    return tile;
}

// The sawn end of a log: growth rings around the pith inside a ring of bark.
Tile LogEnd(Wood wood) {
    const WoodColors& colors = ColorsOf(wood);
    const uint32_t seed = SeedOf(wood) + 10;
    return Tile::Paint([&](int x, int y) {
        if (x == 0 || y == 0 || x == kTileSize - 1 || y == kTileSize - 1) {
            return colors.bark.Pick(0.2f + 0.6f * Random01(seed, x, y));
        }
        // Thin dark growth rings on pale wood: rounded squares, as a log is cut on a grid.
        float dx = std::abs(x - 7.5f);
        float dy = std::abs(y - 7.5f);
        float distance = 0.9f * std::max(dx, dy) + 0.1f * std::hypot(dx, dy);
        distance += 0.7f * (SmoothNoise(seed + 1, x, y, 4) - 0.5f);
        float t = 0.6f + 0.25f * (Random01(seed + 2, x, y) - 0.5f);
        if (static_cast<int>(distance) % 2 == 1) t = 0.22f + 0.12f * Random01(seed + 3, x, y);
        if (dx < 1 && dy < 1) t = 0.1f;  // the pith
        if (x == 1 || y == 1 || x == kTileSize - 2 || y == kTileSize - 2)
            t = 0.05f;  // cambium under the bark
        return colors.timber.Pick(t);
    });
}

Tile Leaves(Wood wood) {
    const Ramp& leaves = ColorsOf(wood).leaves;
    const uint32_t seed = SeedOf(wood) + 20;
    return Tile::Paint([&](int x, int y) {
        // Clumps of leaves, each lit on its upper left; gaps open where clumps meet.
        CellDistances cells = Cells(seed, x, y, 4);
        float ridge = cells.second - cells.nearest;
        if (ridge < 1.1f && SmoothNoise(seed + 1, x, y, 8) > 0.42f) return kTransparent;
        float lit = -(cells.offsetX + cells.offsetY) * 0.11f;
        float t = 0.55f + lit - 0.05f * cells.nearest + 0.3f * (Random01(seed + 2, x, y) - 0.5f);
        if (ridge < 1.8f) t -= 0.3f;  // shade at the edge of a clump
        return leaves.Pick(t);
    });
}

Tile Planks(Wood wood) {
    const Ramp& timber = ColorsOf(wood).timber;
    const uint32_t seed = SeedOf(wood) + 30;
    return Tile::Paint([&](int x, int y) {
        // Four boards, each butted at a different place along its length.
        int board = y / 4;
        int buttAt = static_cast<int>(Hash(seed, board, 0) % 12) + 2;
        BrickCell cell = RunningBond(x, y, 4, 16, buttAt);
        float t =
            0.35f + 0.4f * SmoothNoise(seed + 1, x, y + board * 4, 2, 16) + 0.15f * Random01(seed + 2, x, y);
        if (cell.localY == 3)
            t = 0.05f;  // seam below the board
        else if (cell.localX == 15)
            t = 0.1f;  // butt joint
        else if (cell.localY == 0)
            t += 0.15f;                                       // lit upper edge
        if (Random01(seed + 3, x / 3, y) > 0.9f) t -= 0.25f;  // grain streaks
        return timber.Pick(t);
    });
}

}  // namespace

BlockFaces LogArt(Wood wood) {
    return BlockFaces::Ends(LogEnd(wood), wood == Wood::Birch ? BirchBark() : Bark(wood));
}
BlockFaces LeavesArt(Wood wood) {
    return BlockFaces::Same(Leaves(wood));
}
BlockFaces PlanksArt(Wood wood) {
    return BlockFaces::Same(Planks(wood));
}

}  // namespace atlas
