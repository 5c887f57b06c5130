#pragma once
// One grown example of each tree that the object tool grows afresh at every touch, for the pictures
// that stand for them (the object picker's sprites, the contact sheet).
#include <string>
#include <vector>

#include "content/ModelSource.h"
#include "editing/ChestObject.h"

namespace content {

struct GeneratedTree {
    ChestObject object;
    std::string label;  // "TreePack Oak"
    ModelSource model;  // the tree in the smallest box that holds it, trunk on y = 0
};

// Grown from a fixed seed, so every run gives the same four trees.
std::vector<GeneratedTree> SampleGeneratedTrees();

}  // namespace content
