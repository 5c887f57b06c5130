#pragma once
// A box of a world's blocks being filled into a ForeignModel: the model's cells are the box's (model x, y,
// z = world x, y, z less the box's low corner), and its palette gathers each block state once, in the
// order first met, however many sections name it. Air is no block.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "import/ForeignModel.h"
#include "import/world/WorldBox.h"

namespace importing {

// More different block states than this in one box is no world the game wrote.
inline constexpr size_t kMaxBoxStates = size_t{1} << 16;

class BoxModel {
  public:
    // Throws formats::FormatError for a box larger than a creation holds.
    explicit BoxModel(const WorldBox& box);

    const WorldBox& Box() const { return box_; }
    // The palette entry of a block state, added when new; -1 for air. `key` tells states apart (the name
    // and whatever else makes them differ). Throws formats::FormatError past kMaxBoxStates.
    int32_t EntryOf(const std::string& key, const ForeignBlock& block);
    void Set(const Vector3i& world, int32_t entry) {
        model_.cells[model_.Index(world.x - box_.low.x, world.y - box_.low.y, world.z - box_.low.z)] = entry;
    }
    ForeignModel Take() { return std::move(model_); }

  private:
    WorldBox box_;
    ForeignModel model_;
    std::unordered_map<std::string, int32_t> entries_;
};

// A block name with its namespace: the game takes "stone" for "minecraft:stone", and so do some writers.
inline std::string NamespacedName(std::string name) {
    return name.find(':') == std::string::npos ? "minecraft:" + name : name;
}

// The model cut down to the smallest box that holds all its blocks; unchanged when it holds none.
// Returns where the cut box's low corner was in the model.
Vector3i TrimToBlocks(ForeignModel& model);

}  // namespace importing
