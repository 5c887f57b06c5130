// Big jungle tree: a 2 × 2 trunk of 12 to 30 blocks under a three-layer crown widening downward, with
// up to two side branches, each a wood block (and a stub towards the trunk when it sticks out two cells)
// under a small cone of leaves.
#include <vector>

#include "editing/trees/TreeGrowth.h"

namespace Trees {
namespace {
constexpr int kTrunkColumn = 5;  // the trunk covers columns 5 and 6 on x and z

std::vector<int> BranchHeights(int h) {
    if (h >= 13 && h <= 22) return {RandomInclusive(7, h - 5)};
    if (h >= 23) {
        const int low = RandomInclusive(8, h - 15);
        const int high = RandomInclusive(h - 10, h - 5);
        return {low, high};
    }
    return {};
}

// Offset of a branch from the trunk's first column on one axis: out on the positive side (1 to 3) or
// on the negative side (-2 to 0).
int BranchOffset(int coin) {
    return coin == 1 ? RandomInclusive(1, 3) : RandomInclusive(-2, 0);
}

// One step back towards the trunk from a tip that sticks out two cells.
int StubStep(int offset) {
    return offset < 0 ? 1 : (offset > 1 ? -1 : 0);
}

void GrowBranchTip(TreeGrowth& tree, int H) {
    const int cx = RandomInclusive(0, 1);
    const int cz = RandomInclusive(0, 1);
    const int dx = BranchOffset(cx);
    const int dz = BranchOffset(cz);
    const Vector3i tip(kTrunkColumn + dx, H, kTrunkColumn + dz);
    const auto twoOut = [](int c) { return c == kTrunkColumn - 2 || c == kTrunkColumn + 3; };
    if (twoOut(tip.x) || twoOut(tip.z)) tree.Wood({tip.x + StubStep(dx), H - 1, tip.z + StubStep(dz)});
    tree.AddTip(tip);
    // The tip's own block comes after the crown; claim its cell now so no crown leaf takes it.
    tree.Claim(tip);
}
}  // namespace

GrownTree GrowBigJungleTree() {
    TreeGrowth tree(ColorCode::JungleWood, ColorCode::JungleLeaves);
    const int h = RandomInclusive(12, 30);
    for (const int H : BranchHeights(h)) GrowBranchTip(tree, H);
    for (int i = 0; i <= h; ++i) {
        if (i < h) {
            tree.Wood({kTrunkColumn, i, kTrunkColumn});
            tree.Wood({kTrunkColumn, i, kTrunkColumn + 1});
            tree.Wood({kTrunkColumn + 1, i, kTrunkColumn});
            tree.Wood({kTrunkColumn + 1, i, kTrunkColumn + 1});
        } else {
            for (int k = 0; k <= 2; ++k) {
                const int shiftX = RandomInclusive(0, 1);
                const int shiftZ = RandomInclusive(0, 1);
                tree.LeavesOnDisc({kTrunkColumn + shiftX, h - k, kTrunkColumn + shiftZ}, k + 4);
            }
        }
    }
    const std::vector<Vector3i> tips = tree.tips();
    for (const Vector3i& tip : tips) {
        tree.Wood(tip);
        for (int k = 0; k <= 2; ++k) tree.LeavesOnDisc({tip.x, tip.y + 2 - k, tip.z}, k + 1);
    }
    return tree.Take();
}

std::vector<PositionBlock> GenerateBigJungleTree() {
    return GrowBigJungleTree().blocks;
}

}  // namespace Trees
