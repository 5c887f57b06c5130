#pragma once
// A creation's cells as the game sees them. The editor's grid is left-handed; every Minecraft format
// (and the voxel editor's) is right-handed, so the x and z axes are exchanged and both mirrored on the
// way, as the structure export does: a creation never arrives as its own mirror image in one format and
// not in another. The map is its own inverse, so imports use it unchanged.
#include <cstdint>
#include <span>
#include <vector>

#include "model/Block.h"
#include "model/Vector3i.h"

class BlockMatrix;

namespace ExporterImporter {

// Game position of a cell of a build cube of edge `size`, and (the same map) cell of a game position.
constexpr Vector3i ToGamePosition(const Vector3i& cell, int size) {
    return {size - 1 - cell.z, cell.y, size - 1 - cell.x};
}

// A dense cube of kinds in game coordinates, x fastest, then z, then y (the order of the schematic
// formats); Clear where there is no block.
class GameGrid {
  public:
    // Blocks outside the cube are dropped, as the block matrix drops them; a kind outside the palette
    // is a formats::FormatError.
    GameGrid(std::span<const PositionBlock> blocks, int size);
    // The cells of a block matrix (a cube of its size).
    explicit GameGrid(const BlockMatrix& matrix);

    int Size() const { return size_; }
    size_t Index(int x, int y, int z) const { return (static_cast<size_t>(y) * size_ + z) * size_ + x; }
    ColorCode At(int x, int y, int z) const { return static_cast<ColorCode>(cells_[Index(x, y, z)]); }
    std::span<const uint8_t> Cells() const { return cells_; }
    // The kinds that occur, ascending, Clear not among them.
    std::vector<ColorCode> UsedKinds() const;
    size_t BlockCount() const;

  private:
    int size_;
    std::vector<uint8_t> cells_;
};

}  // namespace ExporterImporter
