// Every packaged object model, stamped with the object tool onto the middle of the ground of a new
// 16-cell creation from each of the four sides: all its blocks land inside the creation, on the ground.
#include <gtest/gtest.h>

#include <string>

#include "editing/ChestObject.h"
#include "editing/support/EditingFixture.h"
#include "engine/Assets.h"
#include "storage/Database.h"
#include "support/BuildTree.h"

namespace {

// Stamps each packaged model with the object tool from four camera sides and checks that no block
// is lost and that the object stands on the floor. This list leaves out the generated trees, which
// have no packaged model, and feeds both the count check and the parameterised test. The expected
// block count comes from loading the model file directly, apart from the editor's own loading. The
// list is built while tests are registered, before a fixture sets the asset root, so it must not
// need the assets.
std::vector<ChestObject> LoadedObjects() {
    std::vector<ChestObject> objects;
    for (int value = 0; value < kChestObjectCount; ++value)
        if (!ChestObjects::IsGeneratedTree(static_cast<ChestObject>(value)))
            objects.push_back(static_cast<ChestObject>(value));
    return objects;
}

// The asset root is global, so it is set for each test and reset afterwards.
struct PackagedObjectStamp : ::testing::TestWithParam<ChestObject> {
    PackagedObjectStamp() { engine::Assets::SetRoot(test_support::BuiltAssetFolder()); }
    ~PackagedObjectStamp() override { engine::Assets::SetRoot({}); }
};

TEST(PackagedObjectModels, AreTheFortySevenObjectsThatAreNotGrown) {
    EXPECT_EQ(LoadedObjects().size(), 47u);
}

TEST_P(PackagedObjectStamp, LandsWholeOnTheGroundOfASixteenCellCreationFromEverySide) {
    const ChestObject obj = GetParam();
    const std::optional<Database::CreationContent> model = Database::LoadBrixmoldFileFromAbsolutePath(
        (test_support::BuiltAssetFolder() / ChestObjects::ModelPath(obj)).string());
    ASSERT_TRUE(model) << "no model for " << ChestObjects::EnumName(obj);
    ASSERT_FALSE(model->activeBlocks.empty());
    bool onFloor = false;
    for (const PositionBlock& b : model->activeBlocks) {
        EXPECT_TRUE(b.Position().IsWithinBounds({}, model->size)) << "a block outside the model's size";
        onFloor = onFloor || b.Position().y == 0;
    }
    EXPECT_TRUE(onFloor) << "the model does not stand on its base";

    // In each position one horizontal axis clearly outweighs the 0.3 of the other, so the closest
    // axis is never a tie: +z, -x, -z and +x in turn.
    const engine::Vector3 sides[] = {
        {0.3f, 2.0f, 4.0f}, {-4.0f, 2.0f, 0.3f}, {-0.3f, 2.0f, -4.0f}, {4.0f, 2.0f, -0.3f}};
    for (const engine::Vector3& eye : sides) {
        // A new grid for each side keeps the counts from adding up.
        EditingFixture f;
        f.LookFrom(eye);
        f.editor->SetSelectedTool(Editor::Tool::DrawObject);
        f.editor->SelectedObject = static_cast<int>(obj);
        f.editor->objectPath = ChestObjects::ModelPath(obj);
        f.Frame();
        const engine::Vector3 middle = f.CellCenter({8, 0, 8});
        ASSERT_TRUE(f.Stroke({f.ScreenOf({middle.x, -1.0f, middle.z})}));
        // A block cut off at the border, or two blocks landing on the same cell, would make the
        // count too small.
        EXPECT_EQ(f.CountBlocks(), static_cast<int>(model->activeBlocks.size()))
            << "blocks fell outside the creation seen from (" << eye.x << ", " << eye.z << ")";
        // Starts above the highest layer, so an empty grid fails the check as well.
        int lowest = f.size();
        for (int x = 0; x < f.size(); ++x)
            for (int y = 0; y < f.size(); ++y)
                for (int z = 0; z < f.size(); ++z)
                    if (f.At({x, y, z}) != ColorCode::Clear) lowest = std::min(lowest, y);
        EXPECT_EQ(lowest, 0) << "the stamped object does not stand on the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryObject, PackagedObjectStamp, ::testing::ValuesIn(LoadedObjects()),
                         [](const ::testing::TestParamInfo<ChestObject>& info) {
                             // The name becomes part of the test name, so it must be unique and
                             // hold only characters that GoogleTest accepts.
                             return ChestObjects::EnumName(info.param);
                         });

}  // namespace
