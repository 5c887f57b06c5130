// Acacia: short trees carry one flat two-layer crown; taller ones either bend at the top (a small crown
// on the trunk and a larger one on the bent tip) or split into two slanting branches, each with its own
// flat crown, so that the crowns spread sideways.
#include <optional>
#include <utility>

#include "editing/trees/TreeGrowth.h"

namespace Trees {
namespace {
constexpr int kTrunkColumn = 5;

void GrowStraight(TreeGrowth& tree, int h) {
    for (int i = 0; i <= h; ++i) {
        if (i < h) {
            tree.Wood({kTrunkColumn, i, kTrunkColumn});
        } else {
            tree.LeavesOnDisc({kTrunkColumn, h, kTrunkColumn}, 3);
            tree.LeavesOnDisc({kTrunkColumn, h - 1, kTrunkColumn}, 4);
        }
    }
}

// Two crown layers on a tip: the upper one a size smaller.
void GrowCrown(TreeGrowth& tree, const Vector3i& tip, int radius) {
    for (int g = 0; g <= 1; ++g) tree.LeavesOnDisc({tip.x, tip.y + 1 - g, tip.z}, radius + g);
}

void GrowBentTop(TreeGrowth& tree, int h) {
    for (int i = 0; i <= h; ++i) {
        if (i <= h - 3) {
            tree.Wood({kTrunkColumn, i, kTrunkColumn});
            if (i == h - 3) tree.AddTip({kTrunkColumn, h - 3, kTrunkColumn});
        }
        if (i == h - 2) {
            const int dx = RandomInclusive(-1, 1);
            const int dz = RandomInclusive(-1, 1);
            tree.Wood({kTrunkColumn + dx, h - 2, kTrunkColumn + dz});
            const Vector3i bent(kTrunkColumn + 2 * dx, h - 1, kTrunkColumn + 2 * dz);
            tree.Wood(bent);
            tree.AddTip(bent);
            for (int j = 0; j <= 1; ++j) GrowCrown(tree, tree.tips()[j], j + 2);
        }
    }
}

void GrowBranches(TreeGrowth& tree, int h) {
    for (int i = 0; i <= h; ++i) {
        if (i < h - 3) tree.Wood({kTrunkColumn, i, kTrunkColumn});
        if (i != h - 3) continue;
        std::optional<std::pair<int, int>> previous;
        const int starts[2] = {h - 3, h - 5};
        for (int j = 0; j <= 1; ++j) {
            int dx, dz;
            // The second branch must lean another way than the first.
            do {
                dx = RandomInclusive(-1, 1);
                dz = RandomInclusive(-1, 1);
            } while (previous && *previous == std::make_pair(dx, dz));
            previous = std::make_pair(dx, dz);
            const int n = 3 - RandomInclusive(0, 1);
            Vector3i tip;
            for (int m = 1; m <= n; ++m) {
                tip = Vector3i(kTrunkColumn + m * dx, starts[j] + m - 1, kTrunkColumn + m * dz);
                tree.Wood(tip);
            }
            tree.AddTip(tip);
            GrowCrown(tree, tip, 3 - j);
        }
    }
}
}  // namespace

GrownTree GrowAcaciaTree() {
    TreeGrowth tree(ColorCode::AcaciaWood, ColorCode::AcaciaLeaves);
    const int h = RandomInclusive(5, 9);
    if (h <= 6) {
        GrowStraight(tree, h);
    } else if (RandomInclusive(1, 3) == 3) {
        GrowBentTop(tree, h);
    } else {
        GrowBranches(tree, h);
    }
    return tree.Take();
}

std::vector<PositionBlock> GenerateAcaciaTree() {
    return GrowAcaciaTree().blocks;
}

}  // namespace Trees
