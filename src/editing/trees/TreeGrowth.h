#pragma once
// The shared steps of growing a tree: wood that claims its cell, leaves that never take a wood cell,
// leaf discs and the random draws the generators are written in terms of.
#include "editing/trees/TreeGenerators.h"
#include "model/ColorCode.h"

namespace Trees {

// Radius and roundness of the leaf balls of an oak: a sphere-brush dab a little rounder than the brush's.
constexpr int kLeafBallRadius = 3;
constexpr float kLeafBallRoundness = 0.3f;

// Uniform integer from `from` to `to`, both included.
int RandomInclusive(int from, int to);

class TreeGrowth {
  public:
    TreeGrowth(ColorCode wood, ColorCode leaves) : wood_(wood), leaves_(leaves) {}

    void Wood(const Vector3i& cell);
    // A leaf block unless the cell is wood.
    void Leaves(const Vector3i& cell);
    // Leaves on every cell of the disc of `radius` centred at `centre`.
    void LeavesOnDisc(const Vector3i& centre, int radius);
    void AddTip(const Vector3i& cell) { tree_.tips.push_back(cell); }
    // Claims a cell for wood without placing it yet (a branch tip whose block comes later).
    void Claim(const Vector3i& cell) { tree_.solid.push_back(cell); }

    const std::vector<Vector3i>& tips() const { return tree_.tips; }
    GrownTree Take() { return std::move(tree_); }

  private:
    ColorCode wood_;
    ColorCode leaves_;
    GrownTree tree_;
};

}  // namespace Trees
