// Layer names and masks; brush template sizes and order; the object table.
#include <gtest/gtest.h>

#include <map>

#include "editing/BrushTemplates.h"
#include "editing/ChestObject.h"
#include "engine/Layers.h"

namespace {

namespace Layers = engine::Layers;

// Pins down three sets of fixed data by calling them directly, without an editor or a volume. The
// layer tests cover the lookup between names and numbers and the bit masks built from them. The
// brush tests fix both how many cells a template has and the order in which it lists them. The
// last test checks the names and model paths of the objects and which trees are generated.
TEST(LayersTest, NamesAndNumbersMapBothWays) {
    const std::map<std::string_view, int> named = {{"Default", 0},  {"UI", 5},        {"Blocks", 8},
                                                   {"Freeform", 9}, {"SceneGUI", 10}, {"Ignore Raycast", 2}};
    for (auto [name, layer] : named) {
        EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    EXPECT_EQ(Layers::NameToLayer("blocks"), -1) << "names are case-sensitive";
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(31), "");
}

TEST(LayersTest, MasksSetOneBitPerLayerAndIgnoreWhatIsNoLayer) {
    // Evaluated at compile time, so a wrong mask stops the build instead of failing a test.
    static_assert(Layers::Mask(Layers::Blocks, Layers::Freeform) == (1 << 8 | 1 << 9));
    // The unknown name adds no bit and does not spoil the others.
    static_assert(Layers::GetMask("Blocks", "SceneGUI", "Nonsense") == (1 << 8 | 1 << 10));
    // Layers run from 0 to 31; a number outside that range sets no bit.
    EXPECT_EQ(Layers::Mask(-1), 0);
    EXPECT_EQ(Layers::Mask(32), 0);
    EXPECT_NE(Layers::Mask(31), 0);
    EXPECT_TRUE(Layers::InMask(Layers::Freeform, Layers::GetMask("Freeform")));
    EXPECT_FALSE(Layers::InMask(Layers::Blocks, Layers::GetMask("Freeform")));
}

TEST(BrushTemplatesTest, CellCountsPerRadius) {
    // radius: sphere (roundness 0.75), disc, cube
    const std::map<int, std::array<size_t, 3>> counts = {
        {1, {1, 1, 1}},      {2, {7, 5, 27}},      {3, {57, 21, 125}},     {4, {147, 37, 343}},
        {5, {341, 61, 729}}, {6, {619, 89, 1331}}, {7, {1021, 121, 2197}},
    };
    // The radius counts the middle cell, so a template reaches radius - 1 cells out: the cube has
    // (2 * radius - 1)^3 cells, for example 5^3 = 125 at radius 3.
    for (auto [radius, n] : counts) {
        EXPECT_EQ(BrushTemplates::Sphere(radius, 0.75f).size(), n[0]) << radius;
        EXPECT_EQ(BrushTemplates::Disc(radius).size(), n[1]) << radius;
        EXPECT_EQ(BrushTemplates::Cube(radius).size(), n[2]) << radius;
    }
    // A lower roundness keeps more cells: 81 here against 57 for 0.75 at the same radius.
    EXPECT_EQ(BrushTemplates::Sphere(3, 0.3f).size(), 81u) << "the trees' leaf ball";
}

TEST(BrushTemplatesTest, OffsetsRunWithTheFirstComponentOutermost) {
    const auto sphere = BrushTemplates::Sphere(2, 0.75f);
    const std::vector<Vector3i> expected = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 0},
                                            {0, 0, 1},  {0, 1, 0},  {1, 0, 0}};
    // The vectors are compared element by element, so a template with the same cells in another
    // order fails.
    EXPECT_EQ(sphere, expected);
    const auto disc = BrushTemplates::Disc(2);
    const std::vector<Vector3i> plus = {{-1, 0, 0}, {0, 0, -1}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // The disc lies flat, with y 0 throughout, and z runs fastest.
    EXPECT_EQ(disc, plus);
}

TEST(ChestObjectTest, NamesAndModelPaths) {
    EXPECT_EQ(ChestObjects::EnumName(ChestObject::BasicPackHouse), "BasicPackHouse");
    EXPECT_EQ(ChestObjects::ModelPath(ChestObject::BasicPackHouse), "ObjectModels/BasicPack/House");
    EXPECT_EQ(ChestObjects::ModelPath(ChestObject::MonsterPackTheDentist),
              "ObjectModels/MonsterPack/TheDentist");
    EXPECT_EQ(ChestObjects::ModelPath(static_cast<ChestObject>(51)), "");
    EXPECT_EQ(ChestObjects::ModelPath(static_cast<ChestObject>(-1)), "");
    for (int i = 0; i < kChestObjectCount; ++i) {
        const auto obj = static_cast<ChestObject>(i);
        // The round trip also proves that no two objects share a name.
        EXPECT_EQ(ChestObjects::Parse(ChestObjects::EnumName(obj)), obj);
    }
    int generated = 0;
    for (int i = 0; i < kChestObjectCount; ++i)
        generated += ChestObjects::IsGeneratedTree(static_cast<ChestObject>(i));
    EXPECT_EQ(generated, 4);
    // Being in the tree pack does not by itself make an object a generated tree.
    EXPECT_FALSE(ChestObjects::IsGeneratedTree(ChestObject::TreePackFir));
}

}  // namespace
