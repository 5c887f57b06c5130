// A generated tree as the stamping tool receives it: moved onto the touched cell, each cell once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "editing/trees/TreeGenerators.h"
#include "engine/Random.h"

namespace {

using Cell = std::tuple<int, int, int>;
Cell Key(const Vector3i& v) {
    return {v.x, v.y, v.z};
}

// Pairs an object with the generator that should produce it and with the wood to look for, so the
// tests can run the same checks on each species.
struct Species {
    ChestObject object;
    std::vector<PositionBlock> (*generate)();
    ColorCode wood;
    std::vector<std::pair<int, int>> trunkColumns;  // relative to the touched cell, on x and z
};

// The jungle tree's 2 × 2 trunk extends one cell back from the touched cell on x and z, so the
// touched cell is the trunk's high corner.
const Species kSpecies[] = {
    {ChestObject::TreePackOak, Trees::GenerateBigOakTree, ColorCode::OakWood, {{0, 0}}},
    {ChestObject::TreePackBirch, Trees::GenerateBirchTree, ColorCode::BirchWood, {{0, 0}}},
    {ChestObject::TreePackAcacia, Trees::GenerateAcaciaTree, ColorCode::AcaciaWood, {{0, 0}}},
    {ChestObject::TreePackBigJungleTree,
     Trees::GenerateBigJungleTree,
     ColorCode::JungleWood,
     {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}},
};

TEST(TreeStamp, TheTrunkStandsOnTheTouchedCellAndEachCellComesOnce) {
    // Three different coordinates, none of them zero, so a swapped axis or a forgotten offset
    // shows up.
    const Vector3i touched(12, 3, 20);
    for (const Species& species : kSpecies) {
        for (uint32_t seed = 0; seed < 60; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << "object " << static_cast<int>(species.object) << " seed " << seed);
            engine::Random::InitState(seed);
            const auto selection = Trees::TreeObjectSelection(species.object, touched);
            std::map<Cell, ColorCode> kinds;
            for (const PositionBlock& b : selection) {
                ASSERT_TRUE(b.Active());
                // The second member is false when the cell is already in the map, which is how a
                // repeated cell is caught.
                ASSERT_TRUE(kinds.emplace(Key(b.Position()), b.ColorCode()).second)
                    << "cell twice: " << b.Position().ToString();
            }
            for (const auto& [dx, dz] : species.trunkColumns) {
                // Looks only at the bottom row of the trunk, at the height of the touched cell.
                const auto it = kinds.find({touched.x + dx, touched.y, touched.z + dz});
                ASSERT_TRUE(it != kinds.end()) << "no trunk at column " << dx << "," << dz;
                EXPECT_EQ(it->second, species.wood);
            }
            // Nothing below the touched cell's height.
            for (const auto& [cell, kind] : kinds) EXPECT_GE(std::get<1>(cell), touched.y);
        }
    }
}

TEST(TreeStamp, TheFirstBlockNamedForACellWins) {
    for (const Species& species : kSpecies) {
        engine::Random::InitState(99);
        const auto raw = species.generate();
        // Seeded again with the same value, so that the selection grows the same tree as the
        // direct call above. Without this the two would be different trees.
        engine::Random::InitState(99);
        const auto selection = Trees::TreeObjectSelection(species.object, Vector3i(0, 0, 0));
        std::map<Cell, ColorCode> first;
        for (const PositionBlock& b : raw) first.emplace(Key(b.Position()), b.ColorCode());
        // One block is expected for each distinct cell, so the selection may be shorter than the
        // raw list.
        ASSERT_EQ(selection.size(), first.size());
        // The stamp keeps generation order of first occurrences, shifted by the trunk column.
        const Vector3i shift = selection.front().Position() - raw.front().Position();
        // The first raw block is always a first occurrence, so both lists start with the same
        // block and the difference between them is the shift. The other blocks are looked up by
        // cell, so this loop does not itself check their order.
        for (const PositionBlock& b : selection) {
            const auto it = first.find(Key(b.Position() - shift));
            ASSERT_TRUE(it != first.end());
            EXPECT_EQ(it->second, b.ColorCode());
        }
    }
}

TEST(TreeStamp, ObjectsThatAreNotGeneratedTreesGrowAnOak) {
    // Tries a tree that is not generated, a building and a value below every object index.
    for (ChestObject other :
         {ChestObject::TreePackFir, ChestObject::BasicPackHouse, static_cast<ChestObject>(-5)}) {
        engine::Random::InitState(3);
        const auto oak = Trees::TreeObjectSelection(ChestObject::TreePackOak, Vector3i(4, 0, 4));
        // The seed is reset for each object, because equality with the oak holds only if both
        // start from the same random state.
        engine::Random::InitState(3);
        EXPECT_EQ(Trees::TreeObjectSelection(other, Vector3i(4, 0, 4)), oak) << static_cast<int>(other);
    }
}

}  // namespace
