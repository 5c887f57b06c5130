/*
 * Grows each generated tree at the origin, measures the box around its blocks and copies them into
 * a model of just that size.
 */
#include "content/GeneratedTrees.h"

#include <climits>

#include "editing/trees/TreeGenerators.h"
#include "engine/Random.h"

namespace content {

std::vector<GeneratedTree> SampleGeneratedTrees() {
    std::vector<GeneratedTree> trees;
    // Seeded once before the loop, so the order in which trees are grown is part of what makes the
    // result repeatable.
    engine::Random::InitState(7);
    for (int value = 0; value < kChestObjectCount; ++value) {
        const auto obj = static_cast<ChestObject>(value);
        if (!ChestObjects::IsGeneratedTree(obj)) continue;
        const std::vector<PositionBlock> blocks = Trees::TreeObjectSelection(obj, {0, 0, 0});
        // Starting from opposite extremes lets the first block set both corners.
        Vector3i lo{INT_MAX, INT_MAX, INT_MAX}, hi{INT_MIN, INT_MIN, INT_MIN};
        for (const PositionBlock& b : blocks) {
            lo = Vector3i::Min(lo, b.Position());
            hi = Vector3i::Max(hi, b.Position());
        }
        // Both corners are inclusive, hence the added 1: blocks from -2 to 2 need 5 cells, and
        // subtracting lo moves them to 0 to 4.
        ModelSource model(hi - lo + Vector3i{1, 1, 1});
        for (const PositionBlock& b : blocks) model.Set(b.Position() - lo, b.ColorCode());
        const ChestObjects::Name name = *ChestObjects::GetName(obj);
        trees.push_back({obj, std::string(name.pack) + " " + std::string(name.item), std::move(model)});
    }
    return trees;
}

}  // namespace content
