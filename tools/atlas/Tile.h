#pragma once
// One 16 x 16 face of a block, the unit the atlas is made of.
#include <array>

#include "atlas/Color.h"

namespace atlas {

constexpr int kTileSize = 16;

struct Tile {
    std::array<Rgba, kTileSize * kTileSize> pixels{};

    Rgba& At(int x, int y) { return pixels[y * kTileSize + x]; }
    const Rgba& At(int x, int y) const { return pixels[y * kTileSize + x]; }
    // Wrapping access: a pattern reaching over an edge comes back in on the other side.
    Rgba& Wrapped(int x, int y) {
        return At(((x % kTileSize) + kTileSize) % kTileSize, ((y % kTileSize) + kTileSize) % kTileSize);
    }

    // Calls paint(x, y) for every pixel and stores what it returns.
    template <typename Painter>
    static Tile Paint(Painter&& paint) {
        Tile tile;
        for (int y = 0; y < kTileSize; ++y)
            for (int x = 0; x < kTileSize; ++x) tile.At(x, y) = paint(x, y);
        return tile;
    }
};

}  // namespace atlas
