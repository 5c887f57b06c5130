/*
 * Collects a tree's blocks in order and keeps the wood cells in a list that later leaves are
 * tested against. Wood placed after a leaf does not remove it, so a cell can hold both.
 */
#include "editing/trees/TreeGrowth.h"

#include "editing/BrushTemplates.h"
#include "engine/Random.h"

namespace Trees {

int RandomInclusive(int from, int to) {
    // Range leaves out its upper end: 5 to 7 becomes Range(5, 8).
    return engine::Random::Range(from, to + 1);
}

bool NotInList(const std::vector<Vector3i>& list, const Vector3i& pos) {
    for (const Vector3i& p : list)
        if (p == pos) return false;
    return true;
}

void TreeGrowth::Wood(const Vector3i& cell) {
    tree_.blocks.emplace_back(wood_, cell);
    tree_.solid.push_back(cell);
}

void TreeGrowth::Leaves(const Vector3i& cell) {
    if (NotInList(tree_.solid, cell)) tree_.blocks.emplace_back(leaves_, cell);
}

void TreeGrowth::LeavesOnDisc(const Vector3i& centre, int radius) {
    for (const Vector3i& d : BrushTemplates::Disc(radius)) Leaves(centre + d);
}

}  // namespace Trees
