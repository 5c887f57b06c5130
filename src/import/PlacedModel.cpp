/*
 * Matches the palette and counts blocks once, at construction, so row reads need only table
 * lookups.
 */
#include "import/PlacedModel.h"

#include <algorithm>

namespace importing {

PlacedModel::PlacedModel(ForeignModel model) : model_(std::move(model)) {
    size_ = std::max({model_.size.x, model_.size.y, model_.size.z});
    // Rounds down: width 2 in a cube of 5 gives 1, leaving 2 free cells opposite.
    dx_ = (size_ - model_.size.x) / 2;
    dz_ = (size_ - model_.size.z) / 2;
    for (const ForeignBlock& block : model_.palette) {
        matches_.push_back(MatchBlock(block));
        kinds_.push_back(matches_.back().kind);
    }
    counts_.assign(model_.palette.size(), 0);
    // Unchecked index: any entry but kNoBlock must lie within the palette.
    for (const CellEntry entry : model_.cells)
        if (entry != kNoBlock) ++counts_[entry];
    for (size_t i = 0; i < counts_.size(); ++i) {
        // Keeps the totals equal to what ForEachInRow emits, since it skips Clear.
        if (kinds_[i] == ColorCode::Clear) counts_[i] = 0;
        blocks_ += counts_[i];
    }
}

}  // namespace importing
