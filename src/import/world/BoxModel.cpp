/*
 * Fills a model from a box of world blocks and cuts a finished model down to what it holds. The
 * constructor fixes the size, after which a world reader asks EntryOf for the number of each block
 * state and stores that number in the cells with Set. A negative cell means no block, the
 * convention that TrimToBlocks relies on.
 */
#include "import/world/BoxModel.h"

#include <algorithm>
#include <climits>

#include "formats/Errors.h"

namespace importing {

BoxModel::BoxModel(const WorldBox& box) : box_(box) {
    // The 64-bit sizes are checked before they are narrowed to int below.
    for (int64_t axis : {box.SizeX(), box.SizeY(), box.SizeZ()})
        if (axis > kMaxModelSize)
            throw formats::FormatError("the box " + box.ToString() + " is " + std::to_string(axis) +
                                       " blocks along an axis; a creation holds at most " +
                                       std::to_string(kMaxModelSize));
    model_.Allocate(
        {static_cast<int>(box.SizeX()), static_cast<int>(box.SizeY()), static_cast<int>(box.SizeZ())},
        "the box");
}

int32_t BoxModel::EntryOf(const std::string& key, const ForeignBlock& block) {
    if (IsAirName(block.name)) return -1;
    // The number is taken before the block is added, so it is the position push_back will use: 0
    // for the first state, 1 for the second.
    const auto [it, added] = entries_.try_emplace(key, static_cast<int32_t>(model_.palette.size()));
    if (added) {
        if (model_.palette.size() >= kMaxBoxStates)
            throw formats::FormatError("the box holds more than " + std::to_string(kMaxBoxStates) +
                                       " different block states");
        model_.palette.push_back(block);
    }
    return it->second;
}

Vector3i TrimToBlocks(ForeignModel& model) {
    Vector3i low(INT_MAX, INT_MAX, INT_MAX), high(INT_MIN, INT_MIN, INT_MIN);
    for (int y = 0; y < model.size.y; ++y)
        for (int z = 0; z < model.size.z; ++z)
            for (int x = 0; x < model.size.x; ++x)
                if (model.cells[model.Index(x, y, z)] >= 0) {
                    low = {std::min(low.x, x), std::min(low.y, y), std::min(low.z, z)};
                    high = {std::max(high.x, x), std::max(high.y, y), std::max(high.z, z)};
                }
    // The bounds start inverted and stay so only when no cell holds a block.
    if (low.x > high.x) return {0, 0, 0};
    ForeignModel trimmed;
    // The palette moves over whole, even entries no longer used, so the cell numbers stay valid
    // without renumbering.
    trimmed.palette = std::move(model.palette);
    trimmed.Allocate(high - low + Vector3i(1, 1, 1), "the trimmed box");
    for (int y = low.y; y <= high.y; ++y)
        for (int z = low.z; z <= high.z; ++z)
            for (int x = low.x; x <= high.x; ++x)
                trimmed.cells[trimmed.Index(x - low.x, y - low.y, z - low.z)] =
                    model.cells[model.Index(x, y, z)];
    model = std::move(trimmed);
    return low;
}

}  // namespace importing
