#pragma once
// A box of a world's blocks, between two corner blocks (both inside), in the world's own coordinates.
#include <algorithm>
#include <string>

#include "model/Vector3i.h"

namespace importing {

struct WorldBox {
    Vector3i low, high;  // the least and the greatest corner, both inside

    static WorldBox Between(const Vector3i& a, const Vector3i& b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
                {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
    }
    // Blocks along each axis, as 64-bit numbers: corners far apart must not wrap.
    int64_t SizeX() const { return int64_t{high.x} - low.x + 1; }
    int64_t SizeY() const { return int64_t{high.y} - low.y + 1; }
    int64_t SizeZ() const { return int64_t{high.z} - low.z + 1; }
    bool Contains(const Vector3i& p) const {
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z &&
               p.z <= high.z;
    }
    std::string ToString() const {
        return "from " + std::to_string(low.x) + " " + std::to_string(low.y) + " " + std::to_string(low.z) +
               " to " + std::to_string(high.x) + " " + std::to_string(high.y) + " " + std::to_string(high.z);
    }
};

// Chunks of 16 blocks along x and z (and subchunks or sections of 16 along y): the one a block lies in.
constexpr int ChunkOf(int block) {
    return block >= 0 ? block / 16 : -((-block + 15) / 16);
}

}  // namespace importing
