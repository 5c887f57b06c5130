#pragma once
// The cells of a creation being imported: one kind per cell of its build cube, a byte each, kept in the
// creation file's order (x outermost, then y, then z), so that the file is written from it row by row and
// the creation is never a list of blocks. The largest cube takes 16 MiB.
#include <cstdint>
#include <span>
#include <vector>

#include "model/ColorCode.h"
#include "model/Vector3i.h"

namespace importing {

class CreationGrid {
  public:
    CreationGrid() = default;
    // A cube of `size` cells a side, all Clear.
    explicit CreationGrid(int size)
        : size_(size),
          kinds_(static_cast<size_t>(size) * size * size, static_cast<uint8_t>(ColorCode::Clear)) {}

    int Size() const { return size_; }
    // `cell` must lie in the cube.
    void Set(const Vector3i& cell, ColorCode kind) {
        kinds_[Index(cell.x, cell.y, 0) + cell.z] = static_cast<uint8_t>(kind);
    }
    // The kinds of the row of z at (x, y), as ColorCode values.
    std::span<const uint8_t> Row(int x, int y) const {
        return {kinds_.data() + Index(x, y, 0), static_cast<size_t>(size_)};
    }

  private:
    size_t Index(int x, int y, int z) const { return (static_cast<size_t>(x) * size_ + y) * size_ + z; }

    int size_ = 0;
    std::vector<uint8_t> kinds_;
};

}  // namespace importing
