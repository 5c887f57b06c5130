// Ground sculpting and object stamping through the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "editing/support/EditingFixture.h"
#include "engine/Assets.h"
#include "model/Palette.h"
#include "storage/CreationFile.h"
#include "support/TempFolder.h"

namespace {

using Tool = Editor::Tool;
namespace fs = std::filesystem;

// Drives the ground and object tools, mostly through pointer gestures, and checks the cells, the
// preview and the undo stack afterwards. The first half sculpts columns and measures them from the
// floor up to the first empty cell. The second half writes small model files into a scratch asset
// folder and stamps them, so that the expected cells can be worked out by hand. Both Select
// helpers set the tool and its options and then run a frame before the press. Drags continue a
// stroke, the release turns it into one undo record, and a cancel leaves none.
struct GroundTest : ::testing::Test {
    EditingFixture f;
    void Select(Tool tool, int radius) {
        f.editor->SetSelectedTool(tool);
        f.editor->BlockBrushRadius = radius;
        f.editor->SelectedColorCode = ColorCode::Dirt;
        f.Frame();
    }
    // Counts from the floor up and stops at the first gap, so blocks above a hole do not add to
    // the height. The bound is tested before the cell is read, so a full column returns the grid
    // size without reading past the top.
    int Height(int x, int z) const {
        int h = 0;
        while (h < f.size() && f.At({x, h, z}) != ColorCode::Clear) ++h;
        return h;
    }
};

TEST_F(GroundTest, TheBuilderStartsAColumnOnTheBaseAndRaisesItOnePerStep) {
    Select(Tool::MountainBuilder, 1);
    // Multiplying by (1, 0, 1) drops the cell centre's own height and adding -1 puts the point on
    // the base plane, so the press meets the floor of column (8, 8) while the grid is still empty.
    const engine::Vector3 point =
        f.CellCenter({8, 0, 8}) * engine::Vector3(1, 0, 1) + engine::Vector3(0, -1, 0);
    ASSERT_TRUE(f.Press(f.ScreenOf(point)));
    EXPECT_EQ(Height(8, 8), 1);
    // Dragging to the position the pointer already has still counts as a step, so the column grows
    // although the finger rests.
    for (int step = 2; step <= 4; ++step) {
        f.DragTo(f.last);
        EXPECT_EQ(Height(8, 8), step);
    }
    f.Release();
    EXPECT_EQ(f.CountBlocks(), 4);
    ASSERT_EQ(f.stack().Count(), 1);
    // The press and the three drags share one record with one entry per changed cell, which is why
    // a single undo clears the column.
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 4u);
    f.editor->UndoAction();
    EXPECT_EQ(f.CountBlocks(), 0);
}

TEST_F(GroundTest, ARadiusThreeDiscRaisesTwentyOneColumnsOfFlatGround) {
    f.Fill({0, 0, 0}, {15, 0, 15}, ColorCode::GrassBlock);
    f.Frame();
    Select(Tool::MountainBuilder, 3);
    ASSERT_TRUE(f.Stroke({f.ScreenOfFace({8, 0, 8}, SignedAxis::PosY)}));
    int raised = 0;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            // Radius 3 reaches two cells to each side of the centre, and the four corners are left
            // out: 5 * 5 - 4 = 21 columns.
            const bool inDisc = std::abs(x - 8) <= 2 && std::abs(z - 8) <= 2 &&
                                !(std::abs(x - 8) == 2 && std::abs(z - 8) == 2);
            EXPECT_EQ(Height(x, z), inDisc ? 2 : 1) << x << "," << z;
            raised += Height(x, z) == 2;
        }
    EXPECT_EQ(raised, 21);
    EXPECT_EQ(f.At({8, 1, 8}), ColorCode::Dirt);
}

TEST_F(GroundTest, TheBreakerWearsAColumnDownAndThenChangesNothing) {
    f.Fill({8, 0, 8}, {8, 3, 8}, ColorCode::Stone);
    f.Frame();
    Select(Tool::MountainBreaker, 1);
    ASSERT_TRUE(f.Press(f.ScreenOfFace({8, 3, 8}, SignedAxis::PosY)));
    EXPECT_EQ(Height(8, 8), 3);
    // The press has already worn the column from 4 to 3. Three more steps reach the floor, and the
    // last two must leave it at 0.
    for (int expected : {2, 1, 0, 0, 0}) {
        f.DragTo(f.last);
        EXPECT_EQ(Height(8, 8), expected);
    }
    f.Release();
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 4u) << "erasing over empty floor records nothing";
}

TEST_F(GroundTest, AFloatingTouchOnlyReachesColumnsWithinFiveCellsBelow) {
    // Touch height above a single floor block -> whether the builder raises it.
    const std::map<int, bool> cases = {{1, true}, {3, true}, {5, true}, {6, false}, {8, false}};
    for (auto [height, raises] : cases) {
        f.blockEditor->Clear();
        f.Put({8, 0, 8}, ColorCode::Stone);
        // Starting the stroke directly, without a camera, puts the touch exactly at a cell centre.
        // With the only block at y 0, a touch at y 5 still raises the column to 2, while one at y
        // 6 leaves it at 1.
        f.blockEditor->BeginGround(f.CellCenter({8, height, 8}), 1, ColorCode::Dirt, false);
        EXPECT_EQ(f.blockEditor->floating(), height >= 1);
        // The record is read for the heights out of reach too, so finishing must return an empty
        // record there and not null.
        const auto record = f.blockEditor->FinishGround();
        EXPECT_FALSE(f.blockEditor->floating());
        EXPECT_EQ(Height(8, 8), raises ? 2 : 1) << height;
        EXPECT_EQ(record->blocks->size(), raises ? 1u : 0u) << height;
    }
}

TEST_F(GroundTest, APointerBelowTheCubeUsesTheFloorOfTheCube) {
    Select(Tool::MountainBuilder, 1);
    // Pressed on the far side of the base: the free plane stands there, facing the camera, so a pointer
    // on the near side meets it below the cube.
    ASSERT_TRUE(f.Press(f.ScreenOf({0.9f, -1.0f, 0.9f})));
    const engine::Vector3 near(-0.5f + 0.01f, -1.0f, -0.5f + 0.01f);
    // Guards the set-up: if the free plane were not met below the base at -1, the drag would not
    // exercise the case under test.
    ASSERT_LT(f.Free().Raycast(f.ScreenOf(near), false)->y, -1.0f);
    f.DragTo(f.ScreenOf(near));
    f.Release();
    EXPECT_EQ(f.At({4, 0, 4}), ColorCode::Dirt);
    // One block comes from the press and one from the drag. The columns between the two points
    // stay empty, because the drag jumps there in a single step.
    EXPECT_EQ(f.CountBlocks(), 2);
}

TEST_F(GroundTest, CancelWritesTheStrokeBack) {
    f.Fill({0, 0, 0}, {15, 1, 15}, ColorCode::Stone);
    f.Frame();
    const auto before = f.Snapshot();
    Select(Tool::MountainBreaker, 4);
    ASSERT_TRUE(f.Press(f.ScreenOfFace({7, 1, 7}, SignedAxis::PosY)));
    f.DragTo(f.last);
    // Proves that the stroke had really changed the grid; otherwise the comparison after the
    // cancel would pass without a cancel doing anything.
    ASSERT_NE(f.Snapshot(), before);
    f.Cancel();
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 0);
}

// ---- Object stamping ----

struct StampTest : ::testing::Test {
    // Declared before the asset path because members are initialised in this order and the path is
    // built from it.
    test_support::TempFolder scratch;
    const fs::path assets = scratch / "assets";
    EditingFixture f;
    // A 4-cell model: a floor of stone, a dirt block at +x, glass at +z (the front) and bricks on top.
    const std::vector<PositionBlock> house = {{ColorCode::Stone, 0, 0, 0},
                                              {ColorCode::Dirt, 1, 0, 0},
                                              {ColorCode::Glass, 0, 0, 1},
                                              {ColorCode::Bricks, 0, 1, 0},
                                              {ColorCode::Clear, 3, 3, 3}};

    StampTest() {
        fs::create_directories(assets);
        engine::Assets::SetRoot(assets);
        WriteModel(ChestObject::BasicPackHouse, house, {4, 4, 4});
    }
    // The destructor body runs before the members are destroyed, so the global asset root is reset
    // while the scratch folder object still exists, and later tests do not inherit it.
    ~StampTest() override { engine::Assets::SetRoot({}); }
    void WriteModel(ChestObject obj, const std::vector<PositionBlock>& blocks, const Vector3i& size) {
        const fs::path folder = assets / ChestObjects::ModelPath(obj);
        fs::create_directories(folder);
        // The cells go through the same encoder that creations use, so the stamp tests also depend
        // on files written by it being readable as models.
        const auto bytes = storage::EncodeCreationFile(blocks, size, {});
        std::ofstream(folder / "Data.brixmold", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The object number and the model path are separate editor fields and must agree for a normal
    // stamp; one test below sets them apart on purpose.
    void Select(ChestObject obj) {
        f.editor->SetSelectedTool(Tool::DrawObject);
        f.editor->SelectedObject = static_cast<int>(obj);
        f.editor->objectPath = ChestObjects::ModelPath(obj);
        f.Frame();
    }
    // The screen point of the base at the centre of cell column (x, z).
    engine::Vector2 OnBase(int x, int z) const {
        const engine::Vector3 c = f.CellCenter({x, 0, z});
        return f.ScreenOf({c.x, -1.0f, c.z});
    }
};

TEST_F(StampTest, AModelStandsOnTheTouchedCellCentredAndFacingTheCameraOnPlusZ) {
    // The z part of the eye position is by far the largest, so +z is the closest axis and the turn
    // is 0 degrees.
    f.LookFrom({0.3f, 2.0f, 4.0f});
    Select(ChestObject::BasicPackHouse);
    ASSERT_TRUE(f.Stroke({OnBase(8, 8)}));
    // Not turned: cell = model cell + (8, 0, 8) - (2, 0, 2).
    EXPECT_EQ(f.At({6, 0, 6}), ColorCode::Stone);
    EXPECT_EQ(f.At({7, 0, 6}), ColorCode::Dirt);
    EXPECT_EQ(f.At({6, 0, 7}), ColorCode::Glass);
    EXPECT_EQ(f.At({6, 1, 6}), ColorCode::Bricks);
    EXPECT_EQ(f.CountBlocks(), 4) << "empty model cells are not stamped";
    ASSERT_EQ(f.stack().Count(), 1);
    f.editor->UndoAction();
    EXPECT_EQ(f.CountBlocks(), 0);
}

TEST_F(StampTest, WithTheCameraOnMinusXTheModelIsTurnedMinusNinetyDegrees) {
    f.LookFrom({-4.0f, 2.0f, 0.3f});
    Select(ChestObject::BasicPackHouse);
    ASSERT_TRUE(f.Stroke({OnBase(8, 8)}));
    // A turn of -90 degrees about y takes (x, y, z) to (-z, y, x); the half size (2, 2, 2) becomes
    // (-2, 2, 2), so a model cell m lands on (-m.z + 8 + 2, m.y, m.x + 8 - 2).
    EXPECT_EQ(f.At({10, 0, 6}), ColorCode::Stone);
    EXPECT_EQ(f.At({10, 0, 7}), ColorCode::Dirt);
    EXPECT_EQ(f.At({9, 0, 6}), ColorCode::Glass) << "the front faces the camera at -x";
    EXPECT_EQ(f.At({10, 1, 6}), ColorCode::Bricks);
    EXPECT_EQ(f.CountBlocks(), 4);
}

TEST_F(StampTest, ThePreviewFollowsTheFingerAndOverwritesWhatItCovers) {
    f.Put({9, 0, 9}, ColorCode::Lava);
    f.Frame();
    const auto before = f.Snapshot();
    f.LookFrom({0.3f, 2.0f, 4.0f});
    Select(ChestObject::BasicPackHouse);
    ASSERT_TRUE(f.Press(OnBase(2, 2)));
    EXPECT_EQ(f.CountBlocks(), 1) << "nothing is written while the object floats";
    f.DragTo(OnBase(11, 11));
    // The origin is counted from the middle cell 8, not from the pressed cell 2. The model's
    // corner block then lands on 11 - 2 = 9, exactly where the lava is.
    EXPECT_EQ(f.temporary->Origin(), Vector3i(11 - 8, 0, 11 - 8));
    f.Release();
    EXPECT_EQ(f.At({9, 0, 9}), ColorCode::Stone) << "the stamp overwrites";
    EXPECT_EQ(f.CountBlocks(), 4);
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(StampTest, StampingTheSameObjectAgainDoesNotReadItsFileAgain) {
    Select(ChestObject::BasicPackHouse);
    ASSERT_TRUE(f.Stroke({OnBase(4, 4)}));
    EXPECT_EQ(f.blockEditor->activeObject(), static_cast<int>(ChestObject::BasicPackHouse));
    // With the model files gone, the second stamp can only come from the model already in memory.
    // The two stamps do not overlap, so the count is 4 + 4 = 8.
    fs::remove_all(assets / "ObjectModels");
    ASSERT_TRUE(f.Stroke({OnBase(11, 11)}));
    EXPECT_EQ(f.CountBlocks(), 8);
}

TEST_F(StampTest, AnUnreadableModelLeavesThePreviousOneAndNoModelStampsNothing) {
    Select(ChestObject::BasicPackTower);  // no file
    ASSERT_TRUE(f.Stroke({OnBase(8, 8)}));
    EXPECT_EQ(f.CountBlocks(), 0);
    ASSERT_EQ(f.stack().Count(), 1);
    // A stamp without a model still pushes a record, but one with no blocks in it.
    EXPECT_TRUE(f.stack().PeekAction()->blocks->empty());

    // A path out of the asset folder is refused like a missing file.
    f.editor->SelectedObject = static_cast<int>(ChestObject::BasicPackLighthouse);
    // This path leaves the asset folder and leads straight back into it by name, so the refusal
    // must come from the shape of the path and not from where it ends.
    f.editor->objectPath = "../" + assets.filename().string() + "/ObjectModels/BasicPack/House";
    ASSERT_TRUE(f.Stroke({OnBase(8, 8)}));
    EXPECT_EQ(f.CountBlocks(), 0);

    // A corrupt file too.
    WriteModel(ChestObject::BasicPackFountain, house, {4, 4, 4});
    // Opening the file again truncates it, so the valid model written just before is replaced by
    // the text; that first write also created the folder.
    std::ofstream(assets / ChestObjects::ModelPath(ChestObject::BasicPackFountain) / "Data.brixmold")
        << "no nbt";
    Select(ChestObject::BasicPackFountain);
    ASSERT_TRUE(f.Stroke({OnBase(8, 8)}));
    EXPECT_EQ(f.CountBlocks(), 0);

    Select(ChestObject::BasicPackHouse);
    ASSERT_TRUE(f.Stroke({OnBase(8, 8)}));
    EXPECT_EQ(f.CountBlocks(), 4);
    Select(ChestObject::BasicPackTower);
    ASSERT_TRUE(f.Stroke({OnBase(2, 2)}));
    EXPECT_EQ(f.CountBlocks(), 8) << "the house stays loaded";
}

TEST_F(StampTest, ACarGetsOneRandomConcreteBodyColour) {
    std::vector<PositionBlock> car;
    for (int x = 0; x < 4; ++x) car.emplace_back(ColorCode::ConcreteYellow, x, 1, 0);
    car.emplace_back(ColorCode::CoalBlock, 0, 0, 0);
    // A concrete block outside the body row shows that the recolouring does not touch every
    // concrete block of the model.
    car.emplace_back(ColorCode::ConcreteWhite, 1, 0, 0);
    WriteModel(ChestObject::BasicPackCar, car, {4, 2, 1});
    Select(ChestObject::BasicPackCar);
    std::set<ColorCode> bodies;
    for (int i = 0; i < 12; ++i) {
        f.blockEditor->Clear();
        ASSERT_TRUE(f.Stroke({OnBase(8, 8)}));
        // The body is the model's upper row (y 1); the other blocks keep their kinds.
        std::set<ColorCode> body, rest;
        const int n = f.size();
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < 2; ++y)
                for (int z = 0; z < n; ++z)
                    if (f.At({x, y, z}) != ColorCode::Clear) (y == 1 ? body : rest).insert(f.At({x, y, z}));
        ASSERT_EQ(body.size(), 1u);
        EXPECT_TRUE(Palette::IsConcrete(*body.begin()));
        EXPECT_NE(*body.begin(), ColorCode::ConcreteBlack);
        EXPECT_EQ(rest, (std::set<ColorCode>{ColorCode::CoalBlock, ColorCode::ConcreteWhite}));
        EXPECT_EQ(f.CountBlocks(), 6);
        bodies.insert(*body.begin());
    }
    // Two different colours among the twelve touches are enough, so the test does not depend on
    // which ones are drawn.
    EXPECT_GT(bodies.size(), 1u) << "a new colour is drawn at each touch";
}

TEST_F(StampTest, CancellingAStampLeavesTheCreationAndTheHistoryAlone) {
    Select(ChestObject::BasicPackHouse);
    ASSERT_TRUE(f.Press(OnBase(8, 8)));
    f.DragTo(OnBase(5, 5));
    f.Cancel();
    f.Frame();
    EXPECT_EQ(f.CountBlocks(), 0);
    EXPECT_EQ(f.stack().Count(), 0);
    EXPECT_EQ(f.temporary->GetColorCode(8, 0, 8), ColorCode::Clear);
    // After a cancel no stamp is pending, so a late finish must return null and not a second,
    // stale record.
    EXPECT_EQ(f.blockEditor->FinishDrawObject(), nullptr);
}

TEST_F(StampTest, AGeneratedOakStandsOnTheTouchedColumn) {
    Select(ChestObject::TreePackOak);
    ASSERT_TRUE(f.Stroke({OnBase(8, 8)}));
    // No model file is written for this object. The trunk must fill the touched column without the
    // half-size shift that the loaded models get.
    for (int y = 0; y < 6; ++y) EXPECT_EQ(f.At({8, y, 8}), ColorCode::OakWood) << y;
    EXPECT_GT(f.CountBlocks(), 50);
    f.editor->UndoAction();
    EXPECT_EQ(f.CountBlocks(), 0);
}

TEST_F(StampTest, TurnAnglesOfTheAxisDirections) {
    EXPECT_EQ(BlockEditor::closestAxisToRotationVector({0, 0, 1}), 0.0f);
    EXPECT_EQ(BlockEditor::closestAxisToRotationVector({0, 0, -1}), 180.0f);
    EXPECT_EQ(BlockEditor::closestAxisToRotationVector({1, 0, 0}), 90.0f);
    EXPECT_EQ(BlockEditor::closestAxisToRotationVector({-1, 0, 0}), -90.0f);
    EXPECT_EQ(BlockEditor::closestAxisToRotationVector({0, 1, 0}), 0.0f);
    // On a tie between +x and +z the answer is that of +z, no turn; a vertical direction gives no
    // turn either.
    EXPECT_EQ(BlockEditor::closestAxisToRotationVector({0.7f, 0, 0.7f}), 0.0f);
}

}  // namespace
