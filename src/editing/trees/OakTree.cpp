// Oak: a trunk of 6 to 8 blocks under two leaf balls about its top, and two more balls around random
// points within two cells above it, each with one wood block hanging below its tip.
#include <cmath>

#include "editing/BrushTemplates.h"
#include "editing/trees/TreeGrowth.h"
#include "engine/Random.h"

namespace Trees {
namespace {
constexpr int kTrunkColumn = 5;
constexpr int kBranchReach = 2;

int Nearest(float v) {
    return static_cast<int>(std::lround(v));
}

void GrowBranchTip(TreeGrowth& tree, int h) {
    const engine::Vector3 v = static_cast<float>(kBranchReach) * engine::Random::OnUnitSphere() +
                              engine::Vector3(0.0f, static_cast<float>(h), 0.0f);
    const Vector3i tip(Nearest(v.x) + kTrunkColumn, Nearest(v.y), Nearest(v.z) + kTrunkColumn);
    tree.AddTip(tip);
    // A tip right above the trunk hangs its block lower, clear of the trunk's own leaves.
    const bool overTrunk = std::abs(tip.x - kTrunkColumn) <= 1 && std::abs(tip.z - kTrunkColumn) <= 1;
    const int drop = overTrunk ? 4 : 2;
    tree.Wood(tip - Vector3i(0, drop, 0));
}
}  // namespace

GrownTree GrowBigOakTree() {
    TreeGrowth tree(ColorCode::OakWood, ColorCode::OakLeaves);
    const std::vector<Vector3i> ball = BrushTemplates::Sphere(kLeafBallRadius, kLeafBallRoundness);
    const int h = RandomInclusive(6, 8);
    for (int i = 0; i <= h; ++i) {
        if (i < h) tree.Wood({kTrunkColumn, i, kTrunkColumn});
        if (i == h - 1)
            for (int branch = 0; branch < 2; ++branch) GrowBranchTip(tree, h);
        if (i >= h - 1)
            for (const Vector3i& t : ball) tree.Leaves({kTrunkColumn + t.x, i - 1 + t.y, kTrunkColumn + t.z});
    }
    for (const Vector3i& tip : tree.tips())
        for (const Vector3i& t : ball) tree.Leaves(tip + t - Vector3i(0, 1, 0));
    return tree.Take();
}

std::vector<PositionBlock> GenerateBigOakTree() {
    return GrowBigOakTree().blocks;
}

}  // namespace Trees
