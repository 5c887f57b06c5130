// Birch: a thin trunk inside a crown of two 5 × 5 layers with ragged corners, a plus-shaped layer with a
// few diagonal leaves above them, and a plus-shaped cap of leaves on top.
#include <array>

#include "editing/trees/TreeGrowth.h"

namespace Trees {
namespace {
constexpr int kCentre = 2;

// Leaves on `count` different cells of `cells`, each picked at random and drawn again until it is one
// not yet chosen.
void LeavesOnDistinct(TreeGrowth& tree, const std::array<Vector3i, 4>& cells, int count) {
    std::array<bool, 4> chosen{};
    for (int c = 0; c < count; ++c) {
        int pick;
        do pick = RandomInclusive(0, 3);
        while (chosen[pick]);
        chosen[pick] = true;
        tree.Leaves(cells[pick]);
    }
}

void GrowCap(TreeGrowth& tree, int y) {
    for (const Vector3i& c :
         {Vector3i(1, y, 2), Vector3i(2, y, 1), Vector3i(2, y, 2), Vector3i(2, y, 3), Vector3i(3, y, 2)})
        tree.Leaves(c);
}

void GrowPlusLayer(TreeGrowth& tree, int y) {
    tree.Leaves({1, y, 2});
    tree.Leaves({2, y, 1});
    tree.Wood({kCentre, y, kCentre});
    tree.Leaves({2, y, 3});
    tree.Leaves({3, y, 2});
    LeavesOnDistinct(tree, {Vector3i(1, y, 1), Vector3i(1, y, 3), Vector3i(3, y, 1), Vector3i(3, y, 3)},
                     RandomInclusive(1, 3));
}

void GrowWideLayer(TreeGrowth& tree, int y) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (i != kCentre || j != kCentre) tree.Leaves({i, y, j});
    tree.Wood({kCentre, y, kCentre});
    for (const Vector3i& c : {Vector3i(0, y, 1), Vector3i(0, y, 2), Vector3i(0, y, 3), Vector3i(1, y, 0),
                              Vector3i(2, y, 0), Vector3i(3, y, 0), Vector3i(4, y, 1), Vector3i(4, y, 2),
                              Vector3i(4, y, 3), Vector3i(1, y, 4), Vector3i(2, y, 4), Vector3i(3, y, 4)})
        tree.Leaves(c);
    LeavesOnDistinct(tree, {Vector3i(0, y, 0), Vector3i(0, y, 4), Vector3i(4, y, 0), Vector3i(4, y, 4)},
                     RandomInclusive(0, 4));
}
}  // namespace

GrownTree GrowBirchTree() {
    TreeGrowth tree(ColorCode::BirchWood, ColorCode::BirchLeaves);
    const int h = RandomInclusive(5, 7);
    // From the top down: k = 0 is the cap.
    for (int k = 0; k <= h; ++k) {
        const int y = h - k;
        if (k == 0)
            GrowCap(tree, y);
        else if (k == 1)
            GrowPlusLayer(tree, y);
        else if (k <= 3)
            GrowWideLayer(tree, y);
        else
            tree.Wood({kCentre, y, kCentre});
    }
    return tree.Take();
}

std::vector<PositionBlock> GenerateBirchTree() {
    return GrowBirchTree().blocks;
}

}  // namespace Trees
