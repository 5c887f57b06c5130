/*
 * Fills a dense cube of kinds in game coordinates, from a block list or straight from a block
 * matrix, and answers which kinds occur and how many cells are filled. Both constructors apply the
 * same axis mapping, and cells start at 0, which the queries treat as no block.
 */
#include "export/GameGrid.h"

#include <string>

#include "formats/Errors.h"
#include "model/BlockMatrix.h"

namespace ExporterImporter {

GameGrid::GameGrid(std::span<const PositionBlock> blocks, int size)
    : size_(size), cells_(static_cast<size_t>(size) * size * size, 0) {
    for (const PositionBlock& block : blocks) {
        const Vector3i& p = block.Position();
        if (!p.IsWithinBounds(Vector3i(0, 0, 0), Vector3i(size, size, size))) continue;
        const int kind = static_cast<int>(block.ColorCode());
        // Checked before the narrowing to a byte below, and because UsedKinds indexes an array by
        // kind.
        if (!IsDefinedColorCode(kind))
            throw formats::FormatError("a block at " + p.ToString() + " has the kind " +
                                       std::to_string(kind) + ", which is not in the palette");
        const Vector3i g = ToGamePosition(p, size);
        // When two blocks share a cell, the later one wins.
        cells_[Index(g.x, g.y, g.z)] = static_cast<uint8_t>(kind);
    }
}

GameGrid::GameGrid(const BlockMatrix& matrix)
    : size_(matrix.Size()), cells_(static_cast<size_t>(size_) * size_ * size_, 0) {
    // A row of the editor's z runs along the game's x backwards (ToGamePosition).
    std::vector<uint8_t> row(static_cast<size_t>(size_));
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y) {
            matrix.ReadRow(x, y, 0, size_, row.data());
            // With size 4, x = 1 lands in game z = 2, and z = 0 goes to out[3], matching
            // ToGamePosition's (3, y, 2).
            uint8_t* out = cells_.data() + Index(0, y, size_ - 1 - x);
            for (int z = 0; z < size_; ++z) out[size_ - 1 - z] = row[static_cast<size_t>(z)];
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
