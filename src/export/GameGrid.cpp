#include "export/GameGrid.h"

#include <string>

#include "formats/Errors.h"

namespace ExporterImporter {

GameGrid::GameGrid(std::span<const PositionBlock> blocks, int size)
    : size_(size), cells_(static_cast<size_t>(size) * size * size, 0) {
    for (const PositionBlock& block : blocks) {
        const Vector3i& p = block.Position();
        if (!p.IsWithinBounds(Vector3i(0, 0, 0), Vector3i(size, size, size))) continue;
        const int kind = static_cast<int>(block.ColorCode());
        if (!IsDefinedColorCode(kind))
            throw formats::FormatError("a block at " + p.ToString() + " has the kind " +
                                       std::to_string(kind) + ", which is not in the palette");
        const Vector3i g = ToGamePosition(p, size);
        cells_[Index(g.x, g.y, g.z)] = static_cast<uint8_t>(kind);
    }
}

std::vector<ColorCode> GameGrid::UsedKinds() const {
    bool used[kColorCodeCount] = {};
    for (uint8_t cell : cells_) used[cell] = true;
    std::vector<ColorCode> kinds;
    for (int value = 1; value < kColorCodeCount; ++value)
        if (used[value]) kinds.push_back(static_cast<ColorCode>(value));
    return kinds;
}

size_t GameGrid::BlockCount() const {
    size_t count = 0;
    for (uint8_t cell : cells_) count += cell != 0;
    return count;
}

}  // namespace ExporterImporter
