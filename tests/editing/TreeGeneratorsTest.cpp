// Structural rules of the generated trees, checked over many seeds rather than against one picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "editing/BrushTemplates.h"
#include "editing/trees/TreeGenerators.h"
#include "editing/trees/TreeGrowth.h"
#include "engine/Random.h"

namespace {

using Cell = std::tuple<int, int, int>;
// Several tests demand that every outcome of a random draw turns up, such as all three oak heights
// or jungle heights of both 12 and 30. With far fewer seeds, a correct generator could miss a rare
// one and fail.
constexpr int kSeeds = 400;

// Turns a position into a tuple, whose built-in ordering lets it serve as a key in the sets and
// maps below.
Cell Key(const Vector3i& v) {
    return {v.x, v.y, v.z};
}

// First kind named for each cell, as the stamp keeps it.
std::map<Cell, ColorCode> FirstKinds(const std::vector<PositionBlock>& blocks) {
    // emplace leaves an existing entry alone, so a cell named first as wood and later as leaf
    // stays wood. Assigning through the index operator would keep the last kind instead.
    std::map<Cell, ColorCode> kinds;
    for (const PositionBlock& b : blocks) kinds.emplace(Key(b.Position()), b.ColorCode());
    return kinds;
}

// A cell is included when any entry gives it this kind, even if an earlier entry of another kind
// would win in FirstKinds. Repeated entries collapse into one.
std::set<Cell> CellsOf(const std::vector<PositionBlock>& blocks, ColorCode kind) {
    std::set<Cell> cells;
    for (const PositionBlock& b : blocks)
        if (b.ColorCode() == kind) cells.insert(Key(b.Position()));
    return cells;
}

// Counts distinct cells in one layer, not list entries, so a leaf named by two overlapping balls
// counts once.
int CountAt(const std::vector<PositionBlock>& blocks, ColorCode kind, int y) {
    std::set<Cell> cells;
    for (const PositionBlock& b : blocks)
        if (b.ColorCode() == kind && b.Position().y == y) cells.insert(Key(b.Position()));
    return static_cast<int>(cells.size());
}

// The rules every generator keeps: only its two kinds, no leaf on a wood cell, every claimed cell wood in
// the stamped result, and every cell inside the stated box.
void ExpectCommonRules(const Trees::GrownTree& tree, ColorCode wood, ColorCode leaves, Vector3i lo,
                       Vector3i hi) {
    // An ASSERT that fails in this helper leaves only the helper, and the calling test goes on
    // with its next statement.
    std::set<Cell> solid;
    for (const Vector3i& s : tree.solid) solid.insert(Key(s));
    for (const PositionBlock& b : tree.blocks) {
        const Vector3i& p = b.Position();
        ASSERT_TRUE(b.ColorCode() == wood || b.ColorCode() == leaves) << p.ToString();
        if (b.ColorCode() == leaves) {
            // Leaves are compared with the claimed cells. The last loop then shows that those
            // cells really are wood, so the two checks depend on each other.
            ASSERT_EQ(solid.count(Key(p)), 0u) << "leaf on wood at " << p.ToString();
        }
        // Both corners of the box are inclusive.
        ASSERT_TRUE(p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z)
            << p.ToString() << " outside " << lo.ToString() << ".." << hi.ToString();
    }
    // Going through FirstKinds makes the order of the list count: a leaf entry ahead of the wood
    // entry for a claimed cell would fail here.
    const auto kinds = FirstKinds(tree.blocks);
    for (const Vector3i& s : tree.solid) {
        const auto it = kinds.find(Key(s));
        ASSERT_TRUE(it != kinds.end()) << "claimed cell without a block at " << s.ToString();
        ASSERT_EQ(it->second, wood) << "claimed cell not wood at " << s.ToString();
    }
}

TEST(TreeGrowth, LeafBallIsTheEightyOneOffsetsWithinSquaredDistanceSeven) {
    const auto ball = BrushTemplates::Sphere(Trees::kLeafBallRadius, Trees::kLeafBallRoundness);
    // Exactly 81 whole-number offsets have a squared length of at most 7. (2, 1, 1) gives 6 and
    // belongs, while (2, 2, 0) gives 8 and does not.
    ASSERT_EQ(ball.size(), 81u);
    for (const Vector3i& t : ball) {
        EXPECT_LE(t.x * t.x + t.y * t.y + t.z * t.z, 7);
        EXPECT_LE(std::max({std::abs(t.x), std::abs(t.y), std::abs(t.z)}), 2);
    }
    EXPECT_TRUE(std::is_sorted(ball.begin(), ball.end(), [](const Vector3i& a, const Vector3i& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }));
    // At x = -2 the square already uses 4 of the 7, which leaves 3 for y and z. So y cannot be -2,
    // and -1, -1 is the smallest pair that fits.
    EXPECT_EQ(ball.front(), Vector3i(-2, -1, -1));
}

TEST(TreeGenerators, NotInListComparesWholeCells) {
    const std::vector<Vector3i> list = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_FALSE(Trees::NotInList(list, {4, 5, 6}));
    // Differs from the first entry only in z, so a comparison that skipped one coordinate would
    // fail.
    EXPECT_TRUE(Trees::NotInList(list, {1, 2, 4}));
    EXPECT_TRUE(Trees::NotInList({}, {0, 0, 0}));
}

TEST(TreeGenerators, ASeedRepeatsItsTreeAndSeedsDiffer) {
    using Generate = std::vector<PositionBlock> (*)();
    // The generators take no arguments and draw from the shared engine::Random state, so InitState
    // must run right before each call for the result to depend on the seed alone.
    for (Generate generate : {Trees::GenerateBigOakTree, Trees::GenerateBirchTree,
                              Trees::GenerateBigJungleTree, Trees::GenerateAcaciaTree}) {
        engine::Random::InitState(7);
        const auto first = generate();
        engine::Random::InitState(7);
        // Compares whole lists in order, so the order in which blocks are generated must repeat as
        // well as the shape.
        EXPECT_EQ(generate(), first);
        std::vector<std::vector<PositionBlock>> distinct;
        for (uint32_t seed = 0; seed < 20; ++seed) {
            engine::Random::InitState(seed);
            auto tree = generate();
            if (std::find(distinct.begin(), distinct.end(), tree) == distinct.end()) distinct.push_back(tree);
        }
        // Different seeds may give the same tree, so the test asks for only 4 distinct ones among
        // 20.
        EXPECT_GT(distinct.size(), 3u);
    }
}

TEST(OakTree, TrunkTwoBranchTipsAndFourLeafBalls) {
    const auto ball = BrushTemplates::Sphere(Trees::kLeafBallRadius, Trees::kLeafBallRoundness);
    std::set<int> heights;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        const Trees::GrownTree tree = Trees::GrowBigOakTree();
        // The trunk comes first, bottom up.
        int h = 0;
        // Reads the trunk height from the order of the list: the count stops at the first entry
        // that is not oak wood at the next cell up the column. The size test comes first so that
        // the index stays valid.
        while (h < static_cast<int>(tree.blocks.size()) && tree.blocks[h].Position() == Vector3i(5, h, 5) &&
               tree.blocks[h].ColorCode() == ColorCode::OakWood)
            ++h;
        ASSERT_GE(h, 6);
        ASSERT_LE(h, 8);
        heights.insert(h);
        // The box follows from the tips. They lie within 2 cells of x = 5, z = 5 and y = h, each
        // ball is centred one below its tip, and a ball reaches 2 cells. That gives 5 ± 4 sideways
        // and h + 2 - 1 + 2 = h + 3 at the top.
        ExpectCommonRules(tree, ColorCode::OakWood, ColorCode::OakLeaves, {1, 0, 1}, {9, h + 3, 9});

        ASSERT_EQ(tree.tips.size(), 2u);
        std::set<Cell> expectedWood;
        for (int y = 0; y < h; ++y) expectedWood.insert({5, y, 5});
        for (const Vector3i& tip : tree.tips) {
            ASSERT_LE(std::max({std::abs(tip.x - 5), std::abs(tip.y - h), std::abs(tip.z - 5)}), 2);
            const bool overTrunk = std::abs(tip.x - 5) <= 1 && std::abs(tip.z - 5) <= 1;
            // Each tip implies one wood cell straight below it, at a depth that depends on how far
            // out the tip is. With h = 6, a tip at (7, 6, 5) puts wood at (7, 4, 5), while one at
            // (6, 6, 5) is near the trunk and puts it at (6, 2, 5).
            expectedWood.insert(Key(tip - Vector3i(0, overTrunk ? 4 : 2, 0)));
        }
        EXPECT_EQ(CellsOf(tree.blocks, ColorCode::OakWood), expectedWood);

        // Leaves fill the four balls wherever there is no wood, and nowhere else.
        std::vector<Vector3i> centres = {{5, h - 2, 5}, {5, h - 1, 5}};
        for (const Vector3i& tip : tree.tips) centres.push_back(tip - Vector3i(0, 1, 0));
        // A set, because the four balls overlap and a shared cell must be expected only once.
        std::set<Cell> expectedLeaves;
        for (const Vector3i& c : centres)
            for (const Vector3i& t : ball)
                if (!expectedWood.count(Key(c + t))) expectedLeaves.insert(Key(c + t));
        EXPECT_EQ(CellsOf(tree.blocks, ColorCode::OakLeaves), expectedLeaves);
    }
    // Requires every height to occur, so a draw that lost one end of its range fails even though
    // each single tree would pass.
    EXPECT_EQ(heights, (std::set<int>{6, 7, 8}));
}

TEST(BirchTree, CrownLayersWithTheirDrawnCornersAndDiagonals) {
    std::set<int> heights, diagonals, corners;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        const Trees::GrownTree tree = Trees::GrowBirchTree();
        const auto wood = CellsOf(tree.blocks, ColorCode::BirchWood);
        // Uses the number of wood cells as the height. The loop below confirms it: if h cells
        // exist and all h trunk positions are wood, there is no wood anywhere else.
        const int h = static_cast<int>(wood.size());
        ASSERT_GE(h, 5);
        ASSERT_LE(h, 7);
        heights.insert(h);
        for (int y = 0; y < h; ++y) ASSERT_EQ(wood.count({2, y, 2}), 1u) << "trunk at " << y;
        ExpectCommonRules(tree, ColorCode::BirchWood, ColorCode::BirchLeaves, {0, 0, 0}, {4, h, 4});
        // A birch names every cell once.
        ASSERT_EQ(FirstKinds(tree.blocks).size(), tree.blocks.size());

        const auto leaves = CellsOf(tree.blocks, ColorCode::BirchLeaves);
        auto leafAt = [&](int x, int y, int z) { return leaves.count({x, y, z}) == 1; };
        // Cap: a plus at y = h.
        EXPECT_EQ(CountAt(tree.blocks, ColorCode::BirchLeaves, h), 5);
        for (auto [x, z] : {std::pair{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}) EXPECT_TRUE(leafAt(x, h, z));
        // Below it: a plus round the trunk with 1 to 3 diagonal leaves.
        const int y1 = h - 1;
        int diagonal = 0;
        for (auto [x, z] : {std::pair{1, 1}, {1, 3}, {3, 1}, {3, 3}}) diagonal += leafAt(x, y1, z);
        // The trunk still fills the centre at h - 1, so the plus adds only its 4 arms. Any other
        // leaf in the layer would raise the count above 4 plus the diagonals.
        EXPECT_EQ(CountAt(tree.blocks, ColorCode::BirchLeaves, y1), 4 + diagonal);
        EXPECT_GE(diagonal, 1);
        EXPECT_LE(diagonal, 3);
        diagonals.insert(diagonal);
        // Two 5 × 5 layers, full but for 0 to 4 of their corners each.
        for (int y : {h - 2, h - 3}) {
            int corner = 0;
            for (auto [x, z] : {std::pair{0, 0}, {0, 4}, {4, 0}, {4, 4}}) corner += leafAt(x, y, z);
            // A 5 × 5 layer has 25 cells. Without the trunk cell and the 4 corners 20 remain, so a
            // layer with two corners has 22.
            EXPECT_EQ(CountAt(tree.blocks, ColorCode::BirchLeaves, y), 20 + corner);
            corners.insert(corner);
        }
        // With h = 5 the wide layers are at 3 and 2, which leaves 0 and 1 bare.
        for (int y = 0; y < h - 3; ++y) EXPECT_EQ(CountAt(tree.blocks, ColorCode::BirchLeaves, y), 0);
    }
    EXPECT_EQ(heights, (std::set<int>{5, 6, 7}));
    EXPECT_EQ(diagonals, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(corners, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(BigJungleTree, BranchCountFollowsTheHeightAndTheCrownWidensDownward) {
    std::set<int> heights;
    std::set<size_t> branchCounts;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        const Trees::GrownTree tree = Trees::GrowBigJungleTree();
        const auto wood = CellsOf(tree.blocks, ColorCode::JungleWood);
        // Climbs one column of the 2 × 2 trunk to its first gap. The loop further down then checks
        // that all four columns reach that height.
        int h = 0;
        while (wood.count({5, h, 5})) ++h;
        ASSERT_GE(h, 12);
        ASSERT_LE(h, 30);
        heights.insert(h);
        for (int y = 0; y < h; ++y)
            for (auto [x, z] : {std::pair{5, 5}, {5, 6}, {6, 5}, {6, 6}})
                ASSERT_EQ(wood.count({x, y, z}), 1u);
        ExpectCommonRules(tree, ColorCode::JungleWood, ColorCode::JungleLeaves, {0, 0, 0}, {11, h, 11});

        // No branch at height 12, one from 13 to 22 and two from 23 to 30.
        const size_t expectedBranches = h == 12 ? 0 : (h <= 22 ? 1 : 2);
        ASSERT_EQ(tree.tips.size(), expectedBranches) << "height " << h;
        branchCounts.insert(tree.tips.size());
        if (expectedBranches == 1) {
            EXPECT_GE(tree.tips[0].y, 7);
            EXPECT_LE(tree.tips[0].y, h - 5);
        } else if (expectedBranches == 2) {
            // The two ranges cannot meet, since h - 15 is below h - 10. At h = 23 the first branch
            // can only be at 8 and the second lies from 13 to 18; at h = 30 they are 8 to 15 and
            // 20 to 25.
            EXPECT_GE(tree.tips[0].y, 8);
            EXPECT_LE(tree.tips[0].y, h - 15);
            EXPECT_GE(tree.tips[1].y, h - 10);
            EXPECT_LE(tree.tips[1].y, h - 5);
        }
        for (const Vector3i& tip : tree.tips) {
            // The trunk covers 5 and 6 on both axes, so 3 to 8 means at most two cells out on
            // either side.
            EXPECT_GE(tip.x, 3);
            EXPECT_LE(tip.x, 8);
            EXPECT_GE(tip.z, 3);
            EXPECT_LE(tip.z, 8);
            // Unlike an oak tip, which has its wood further down, a jungle tip is itself a wood
            // cell.
            EXPECT_EQ(wood.count(Key(tip)), 1u);
        }
        // The crown: discs of radius 4, 5 and 6 from the top down; the trunk takes its four cells out of
        // the lower two. Branch cones stay below it.
        EXPECT_EQ(CountAt(tree.blocks, ColorCode::JungleLeaves, h), 37);
        EXPECT_EQ(CountAt(tree.blocks, ColorCode::JungleLeaves, h - 1), 61 - 4);
        EXPECT_EQ(CountAt(tree.blocks, ColorCode::JungleLeaves, h - 2), 89 - 4);
    }
    // Only the two ends of the height range are demanded, not all 19 values in it.
    EXPECT_TRUE(heights.count(12));
    EXPECT_TRUE(heights.count(30));
    EXPECT_EQ(branchCounts, (std::set<size_t>{0, 1, 2}));
}

TEST(BigJungleTree, ABranchTwoCellsOutHasAStubTowardsTheTrunk) {
    int stubs = 0;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        engine::Random::InitState(seed);
        const Trees::GrownTree tree = Trees::GrowBigJungleTree();
        const auto wood = CellsOf(tree.blocks, ColorCode::JungleWood);
        for (const Vector3i& tip : tree.tips) {
            const int dx = tip.x - 5, dz = tip.z - 5;
            // Being two cells out on one axis is enough, whatever the other axis does.
            const bool twoOut = tip.x == 3 || tip.x == 8 || tip.z == 3 || tip.z == 8;
            if (!twoOut) continue;
            // Gives one step back towards the trunk, which covers offsets 0 and 1, so those need
            // no step. A tip at x = 8, z = 5 has offsets 3 and 0, which puts its stub at x = 7, z
            // = 5, one cell lower.
            const auto step = [](int d) { return d < 0 ? 1 : (d > 1 ? -1 : 0); };
            EXPECT_EQ(wood.count({tip.x + step(dx), tip.y - 1, tip.z + step(dz)}), 1u)
                << "seed " << seed << " tip " << tip.ToString();
            ++stubs;
        }
    }
    // Without this the test would pass even if no branch ever reached two cells out.
    EXPECT_GT(stubs, 0);
}

TEST(AcaciaTree, StraightBentAndBranchedFormsKeepTheirCrownsOnTheirTips) {
    std::set<int> forms;  // 0 straight, 1 bent, 2 two branches
    std::set<int> straightHeights;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        const Trees::GrownTree tree = Trees::GrowAcaciaTree();
        // Tips lie up to 3 cells from the trunk at 5 and their crowns reach 3 further, which gives
        // -1 to 11 on x and z.
        ExpectCommonRules(tree, ColorCode::AcaciaWood, ColorCode::AcaciaLeaves, {-1, 0, -1}, {11, 9, 11});
        const auto wood = CellsOf(tree.blocks, ColorCode::AcaciaWood);
        const auto leaves = CellsOf(tree.blocks, ColorCode::AcaciaLeaves);
        ASSERT_EQ(wood.count({5, 0, 5}), 1u);

        if (tree.tips.empty()) {
            // Straight: trunk of 5 or 6 under a disc of radius 3 on a disc of radius 4.
            const int h = static_cast<int>(wood.size());
            ASSERT_TRUE(h == 5 || h == 6) << h;
            straightHeights.insert(h);
            for (int y = 0; y < h; ++y) EXPECT_EQ(wood.count({5, y, 5}), 1u);
            // The upper disc lies just above the top trunk cell and keeps all 21 cells. The lower
            // one is level with that cell and loses it, leaving 36, and the total of 57 rules out
            // leaves elsewhere.
            EXPECT_EQ(CountAt(tree.blocks, ColorCode::AcaciaLeaves, h), 21);
            EXPECT_EQ(CountAt(tree.blocks, ColorCode::AcaciaLeaves, h - 1), 37 - 1);
            EXPECT_EQ(leaves.size(), 57u);
            forms.insert(0);
            continue;
        }
        ASSERT_EQ(tree.tips.size(), 2u);
        const Vector3i& a = tree.tips[0];
        const Vector3i& b = tree.tips[1];
        // Both remaining forms have two tips, so their heights tell them apart. A bent tree has
        // its second tip exactly 2 above the first, whereas a branched tree must have its first
        // tip higher.
        const bool bent = b.y == a.y + 2;
        if (bent) {
            // The trunk ends in the first tip; the top bends one step and then one more.
            const int h = a.y + 3;
            ASSERT_GE(h, 7);
            ASSERT_LE(h, 9);
            EXPECT_EQ(a, Vector3i(5, h - 3, 5));
            // Half the offset is the single step of the bend. Division drops a remainder, so an
            // odd offset such as 3 gives 1, and the next check then expects 2 and fails.
            const int dx = (b.x - 5) / 2, dz = (b.z - 5) / 2;
            EXPECT_EQ(b, Vector3i(5 + 2 * dx, h - 1, 5 + 2 * dz));
            EXPECT_EQ(wood.count({5 + dx, h - 2, 5 + dz}), 1u);
            // With the first tip at y = 4, h is 7: five trunk cells, one bend cell at 5 and the
            // top at 6 make 7 wood cells.
            EXPECT_EQ(static_cast<int>(wood.size()), h);
            forms.insert(1);
        } else {
            // Two branches leaning different ways, the first above the second.
            EXPECT_GT(a.y, b.y);
            // Reduces a tip to its direction, -1, 0 or 1 on each axis. Tips at x = 7 and x = 8 on
            // the same z therefore lean the same way, however far out they are.
            const auto lean = [](const Vector3i& t) {
                return std::pair{(t.x > 5) - (t.x < 5), (t.z > 5) - (t.z < 5)};
            };
            EXPECT_NE(lean(a), lean(b));
            for (const Vector3i& t : {a, b}) EXPECT_LE(std::max(std::abs(t.x - 5), std::abs(t.z - 5)), 3);
            forms.insert(2);
        }
        // Every leaf sits in a crown layer of a tip: at its height or one above, within radius 4.
        for (const Cell& leaf : leaves) {
            const auto [x, y, z] = leaf;
            bool inCrown = false;
            for (const Vector3i& t : tree.tips) {
                const int dx = x - t.x, dz = z - t.z;
                // The limit of 10 admits an offset of (3, 1) but not (3, 2), which gives 13.
                // Either tip may own the leaf, since the crowns can overlap.
                if ((y == t.y || y == t.y + 1) && dx * dx + dz * dz <= 10) inCrown = true;
            }
            EXPECT_TRUE(inCrown) << x << "," << y << "," << z;
        }
    }
    EXPECT_EQ(forms, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(straightHeights, (std::set<int>{5, 6}));
}

}  // namespace
