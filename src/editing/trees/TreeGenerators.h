#pragma once
// Trees grown afresh, with random proportions, at every touch of the object-stamping tool. Each
// generator works in its own small frame with the trunk standing on y = 0 at a fixed column, and returns
// the blocks in generation order (a cell may occur more than once; the first occurrence is the one
// stamped). All randomness comes from engine::Random, in a fixed order of draws, so a seeded run repeats.
#include <vector>

#include "editing/ChestObject.h"
#include "model/Block.h"
#include "model/Vector3i.h"

namespace Trees {

// A grown tree: its blocks, and the bookkeeping the generator kept while growing (the cells taken by wood,
// which leaves never take, and the tips that leaf crowns grew around).
struct GrownTree {
    std::vector<PositionBlock> blocks;
    std::vector<Vector3i> solid;
    std::vector<Vector3i> tips;
};

GrownTree GrowBigOakTree();
GrownTree GrowBirchTree();
GrownTree GrowBigJungleTree();
GrownTree GrowAcaciaTree();

std::vector<PositionBlock> GenerateBigOakTree();
std::vector<PositionBlock> GenerateBirchTree();
std::vector<PositionBlock> GenerateBigJungleTree();
std::vector<PositionBlock> GenerateAcaciaTree();

// True when no element equals `pos`.
bool NotInList(const std::vector<Vector3i>& list, const Vector3i& pos);

// The blocks of a freshly grown tree of `treeType` with its trunk on `touchedCell` (cell coordinates of
// the main matrix): each cell once (the first occurrence wins), empty cells left out, in generation
// order. Acacia, big jungle tree and birch grow their own kind; every other value grows an oak.
std::vector<PositionBlock> TreeObjectSelection(ChestObject treeType, const Vector3i& touchedCell);

}  // namespace Trees
