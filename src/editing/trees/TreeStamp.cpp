#include <set>
#include <tuple>

#include "editing/trees/TreeGenerators.h"

namespace Trees {
namespace {
struct Grower {
    std::vector<PositionBlock> (*generate)();
    int trunkOffset;  // trunk column of the generator's frame, on x and z
};

Grower GrowerFor(ChestObject treeType) {
    switch (treeType) {
        case ChestObject::TreePackAcacia:
            return {GenerateAcaciaTree, 5};
        case ChestObject::TreePackBigJungleTree:
            return {GenerateBigJungleTree, 6};
        case ChestObject::TreePackBirch:
            return {GenerateBirchTree, 2};
        default:
            return {GenerateBigOakTree, 5};
    }
}
}  // namespace

std::vector<PositionBlock> TreeObjectSelection(ChestObject treeType, const Vector3i& touchedCell) {
    const Grower grower = GrowerFor(treeType);
    const int s = grower.trunkOffset;
    std::set<std::tuple<int, int, int>> taken;
    std::vector<PositionBlock> selection;
    for (const PositionBlock& p : grower.generate()) {
        const Vector3i& c = p.Position();
        // Crowns overlap: the first block named for a cell is the one stamped.
        if (!taken.emplace(c.x, c.y, c.z).second) continue;
        if (!p.Active()) continue;
        selection.emplace_back(
            p.ColorCode(), Vector3i(touchedCell.x - s + c.x, touchedCell.y + c.y, touchedCell.z - s + c.z));
    }
    return selection;
}

}  // namespace Trees
