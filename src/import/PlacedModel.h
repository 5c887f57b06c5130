#pragma once
// A model placed in a creation: the build size is the smallest cube that holds the model's box, the box
// is centred in x and z and stands on y = 0, and the game's orientation is undone the way the exports
// apply it (x and z exchanged and both mirrored), so an exported creation comes back as it was. Each
// palette entry becomes the kind MatchBlock gives it. The cells stay the model's: the creation's blocks are
// read from them in the creation file's order, never gathered into a list.
#include <cstddef>
#include <vector>

#include "import/BlockMatcher.h"
#include "import/ForeignModel.h"

namespace importing {

class PlacedModel {
  public:
    explicit PlacedModel(ForeignModel model);

    int BuildSize() const { return size_; }
    size_t BlockCount() const { return blocks_; }
    const std::vector<ForeignBlock>& Palette() const { return model_.palette; }
    const std::vector<KindMatch>& Matches() const { return matches_; }
    // Per palette entry, the cells it fills that became blocks.
    const std::vector<size_t>& Counts() const { return counts_; }

    // Calls put(z, kind) for each block of the creation's row at (x, y), z ascending.
    template <class Put>
    void ForEachInRow(int x, int y, Put put) const {
        // Creation (x, y, z) is the model's (size - 1 - z - dx, y, size - 1 - x - dz).
        const int modelZ = size_ - 1 - x - dz_;
        if (y >= model_.size.y || modelZ < 0 || modelZ >= model_.size.z) return;
        const CellEntry* row = model_.cells.data() + model_.Index(0, y, modelZ);
        const int last = size_ - 1 - dx_;
        for (int z = last - model_.size.x + 1; z <= last; ++z) {
            const CellEntry entry = row[last - z];
            if (entry == kNoBlock) continue;
            const ColorCode kind = kinds_[entry];
            if (kind != ColorCode::Clear) put(z, kind);
        }
    }

  private:
    ForeignModel model_;
    int size_ = 0, dx_ = 0, dz_ = 0;
    std::vector<KindMatch> matches_;
    std::vector<ColorCode> kinds_;  // per palette entry, Clear for air
    std::vector<size_t> counts_;
    size_t blocks_ = 0;
};

}  // namespace importing
