// Move, copy and rotate through the editor: pick-up, preview, put-down and the undo records.
#include <gtest/gtest.h>

#include "editing/support/EditingFixture.h"

namespace {

using Tool = Editor::Tool;

// Picks up a body of touching blocks with the move, copy and rotate tools, drags its preview and
// checks what is put down and recorded. The helpers press on the face towards the camera, drag
// with a frame after each step and, if asked, stop before the release so that a test can look at
// the preview or cancel. Move and rotate lift the body out of the main grid, while copy leaves it
// there; the result is written on release. Undo is checked by comparing whole snapshots or single
// cells with the state before the gesture.
struct MoveCopyRotateTest : ::testing::Test {
    EditingFixture f;
    void Select(Tool tool) {
        f.editor->SetSelectedTool(tool);
        f.Frame();
    }
    // Press on the -z face of `block` (the camera looks from -z), drag in the free plane to where the
    // cell `to` would be, release.
    void MoveOrCopy(Tool tool, const Vector3i& block, const Vector3i& to, bool release = true) {
        Select(tool);
        // A failed assertion here only leaves the helper, not the calling test, so the test goes
        // on and its own checks fail as well.
        ASSERT_TRUE(f.Press(f.ScreenOfFace(block, SignedAxis::NegZ)));
        f.Frame();
        engine::Vector3 target = f.CellCenter(to);
        target.z = f.CellCenter(block).z;  // the plane through the touched block, facing the camera
        f.DragTo(f.ScreenOf(target));
        f.Frame();
        if (release) f.Release();
        f.Frame();
    }
    // Swipe steps in pixels, after pressing on `block`.
    void Rotate(const Vector3i& block, std::initializer_list<engine::Vector2> steps, bool release = true) {
        Select(Tool::RotateBlocks);
        ASSERT_TRUE(f.Press(f.ScreenOfFace(block, SignedAxis::NegZ)));
        f.Frame();
        for (const engine::Vector2& step : steps) {
            // Each step is added to the last pointer position, so the steps are relative swipes
            // and not screen points.
            f.DragTo(f.last + step);
            f.Frame();
        }
        if (release) f.Release();
        f.Frame();
    }
};

TEST_F(MoveCopyRotateTest, AMoveByZeroCellsChangesNothingAndNeitherDoesItsUndo) {
    f.Fill({5, 0, 8}, {7, 2, 8}, ColorCode::Stone);
    f.Frame();
    const auto before = f.Snapshot();
    Select(Tool::MoveBlocks);
    ASSERT_TRUE(f.Stroke({f.ScreenOfFace({6, 1, 8}, SignedAxis::NegZ)}));
    EXPECT_EQ(f.Snapshot(), before);
    // A move by nothing still pushes a record; undoing it has to be harmless.
    ASSERT_EQ(f.stack().Count(), 1);
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(MoveCopyRotateTest, MovingABodyOntoItselfEndsAndUndoesRight) {
    f.Put({5, 0, 8}, ColorCode::Stone);
    f.Put({6, 0, 8}, ColorCode::Dirt);
    f.Frame();
    const auto before = f.Snapshot();
    MoveOrCopy(Tool::MoveBlocks, {5, 0, 8}, {6, 0, 8});
    EXPECT_EQ(f.At({5, 0, 8}), ColorCode::Clear);
    EXPECT_EQ(f.At({6, 0, 8}), ColorCode::Stone);
    EXPECT_EQ(f.At({7, 0, 8}), ColorCode::Dirt);
    // The reference points into the record on the stack, so it is read before the undo takes that
    // record off.
    const auto& record = *f.stack().PeekAction()->blocks;
    // Two destinations and two sources. Cell 6 is in both groups, so the order matters when the
    // entries are written back from first to last: it is cleared as a destination and then gets
    // its dirt again as a source. The other way round, the dirt would be lost.
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[0], PositionBlock(ColorCode::Clear, 6, 0, 8))
        << "destinations as they were after the pick-up";
    EXPECT_EQ(record[2], PositionBlock(ColorCode::Stone, 5, 0, 8)) << "then the body itself";
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(MoveCopyRotateTest, TheBodyFollowsThePreviewAndTheMainMatrixIsWrittenOnRelease) {
    f.Fill({5, 0, 8}, {6, 1, 8}, ColorCode::Stone);
    // The empty cells 7 and 8 keep this block apart from the body, so it is not picked up but
    // overwritten on release.
    f.Put({9, 0, 8}, ColorCode::Dirt);  // the destination of one block
    f.Frame();
    MoveOrCopy(Tool::MoveBlocks, {5, 0, 8}, {8, 0, 8}, false);
    EXPECT_EQ(f.CountBlocks(), 1) << "the body is lifted out";
    EXPECT_EQ(f.temporary->Origin(), Vector3i(3, 0, 0));
    // The preview keeps the body at its source cells and only its origin moves: the block stored
    // at x 5 is shown at 5 + 3 = 8.
    EXPECT_EQ(f.temporary->GetColorCode(5, 1, 8), ColorCode::Stone)
        << "the preview is shifted, not rewritten";
    f.Release();
    EXPECT_EQ(f.At({9, 0, 8}), ColorCode::Stone);
    EXPECT_EQ(f.At({8, 1, 8}), ColorCode::Stone);
    EXPECT_EQ(f.CountBlocks(), 4);
    EXPECT_EQ(f.temporary->GetColorCode(5, 1, 8), ColorCode::Clear);
    f.editor->UndoAction();
    EXPECT_EQ(f.At({9, 0, 8}), ColorCode::Dirt);
    EXPECT_EQ(f.At({5, 1, 8}), ColorCode::Stone);
    EXPECT_EQ(f.CountBlocks(), 5);
}

TEST_F(MoveCopyRotateTest, ACopyOverlappingItsSourceOverwritesItAndUndoRemovesOnlyTheCopy) {
    f.Put({4, 0, 8}, ColorCode::Stone);
    f.Put({5, 0, 8}, ColorCode::Dirt);
    f.Put({6, 0, 8}, ColorCode::Glass);
    f.Frame();
    const auto before = f.Snapshot();
    MoveOrCopy(Tool::CopyBlocks, {4, 0, 8}, {5, 0, 8});
    EXPECT_EQ(f.At({4, 0, 8}), ColorCode::Stone);
    // The copy must be written from the picked-up body. Reading the grid while writing it would
    // carry the stone from cell 4 on through 5, 6 and 7.
    EXPECT_EQ(f.At({5, 0, 8}), ColorCode::Stone);
    EXPECT_EQ(f.At({6, 0, 8}), ColorCode::Dirt);
    EXPECT_EQ(f.At({7, 0, 8}), ColorCode::Glass);
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 3u) << "a copy records only its destinations";
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(MoveCopyRotateTest, CancelPutsTheBodyBackAndPushesNothing) {
    f.Fill({5, 0, 8}, {7, 2, 8}, ColorCode::Stone);
    f.Frame();
    const auto before = f.Snapshot();
    // The gestures run one after another on the same grid, so anything a cancel left behind would
    // also disturb the next one.
    for (Tool tool : {Tool::MoveBlocks, Tool::CopyBlocks}) {
        MoveOrCopy(tool, {6, 1, 8}, {9, 1, 8}, false);
        f.Cancel();
        f.Frame();
        EXPECT_EQ(f.Snapshot(), before);
        EXPECT_EQ(f.temporary->GetColorCode(6, 1, 8), ColorCode::Clear);
    }
    Rotate({6, 1, 8}, {{200.0f, 0.0f}}, false);
    f.Cancel();
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 0);
}

TEST_F(MoveCopyRotateTest, BlocksPutDownOutsideAreLostAndComeBackOnUndo) {
    f.Fill({1, 0, 8}, {3, 0, 8}, ColorCode::Stone);
    f.Frame();
    const auto before = f.Snapshot();
    // Drag four cells towards -x: two of the three blocks leave the volume.
    MoveOrCopy(Tool::MoveBlocks, {3, 0, 8}, {-1, 0, 8});
    EXPECT_EQ(f.CountBlocks(), 1);
    EXPECT_EQ(f.At({0, 0, 8}), ColorCode::Stone);
    // The lost blocks are no longer in the grid, so the record has to hold them at their source
    // cells for the undo to bring them back.
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(MoveCopyRotateTest, TheShownHorizontalPlaneLimitsThePickUpFromBelow) {
    f.Fill({8, 0, 8}, {8, 7, 8}, ColorCode::Stone);
    f.Frame();
    Select(Tool::MoveBlocks);
    // The middle of layer 4 as a depth between -1 and 1: 4.5 / 16 * 2 - 1 = -0.4375.
    f.editor->SetActivitySurfaceDepth((4.5f / 16.0f) * 2.0f - 1.0f);  // layer 4
    ASSERT_TRUE(f.AxisY().Visible());
    ASSERT_EQ(f.AxisY().IndexPosition().y, 4);
    f.Frame();
    ASSERT_TRUE(f.Press(f.ScreenOfFace({8, 6, 8}, SignedAxis::NegZ)));
    engine::Vector3 target = f.CellCenter({10, 6, 8});
    f.DragTo(f.ScreenOf(target));
    f.Release();
    // The press is on layer 6, above the plane. The body ends at the plane's own layer, so layers
    // 4 to 7 move two cells along x and layers 0 to 3 stay, although they touch it.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(f.At({8, y, 8}), ColorCode::Stone) << y;
    for (int y = 4; y < 8; ++y) {
        EXPECT_EQ(f.At({8, y, 8}), ColorCode::Clear) << y;
        EXPECT_EQ(f.At({10, y, 8}), ColorCode::Stone) << y;
    }
}

TEST_F(MoveCopyRotateTest, ASidewaysSwipeTurnsABarAboutItsMiddleCell) {
    f.Fill({6, 4, 8}, {8, 4, 8}, ColorCode::Stone);
    f.Frame();
    // 100 pixels are enough for one quarter turn but do not give two. The bar along x from 6 to 8
    // keeps its middle cell 7 and then spans z 7 to 9.
    Rotate({7, 4, 8}, {{100.0f, 0.0f}});
    EXPECT_EQ(f.CountBlocks(), 3);
    for (int z = 7; z <= 9; ++z) EXPECT_EQ(f.At({7, 4, z}), ColorCode::Stone) << z;
    ASSERT_EQ(f.stack().Count(), 1);
    f.editor->UndoAction();
    for (int x = 6; x <= 8; ++x) EXPECT_EQ(f.At({x, 4, 8}), ColorCode::Stone) << x;
    EXPECT_EQ(f.CountBlocks(), 3);
}

TEST_F(MoveCopyRotateTest, AnEvenBarTurnsAboutItsLowerMiddleCell) {
    f.Put({5, 4, 8}, ColorCode::Stone);
    f.Put({6, 4, 8}, ColorCode::Dirt);
    f.Frame();
    Rotate({5, 4, 8}, {{100.0f, 0.0f}});
    // Of the two middle cells 5 and 6 the lower one is the pivot, so the stone stays and the dirt
    // goes from one cell along +x to one cell along +z.
    EXPECT_EQ(f.At({5, 4, 8}), ColorCode::Stone);
    EXPECT_EQ(f.At({5, 4, 9}), ColorCode::Dirt) << "a quarter turn of -90 degrees about y takes +x to +z";
    EXPECT_EQ(f.CountBlocks(), 2);
}

TEST_F(MoveCopyRotateTest, AnUpwardSwipeTurnsAboutTheAxisAcrossTheLineOfSight) {
    // The camera looks from -z, so an up or down swipe turns about x.
    f.Fill({7, 4, 7}, {7, 4, 9}, ColorCode::Stone);
    f.Frame();
    // The touched block is the near end of the bar, but the turn is about the middle cell at z 8,
    // so the bar ends upright there with y 3 to 5.
    Rotate({7, 4, 7}, {{0.0f, 100.0f}});
    for (int y = 3; y <= 5; ++y) EXPECT_EQ(f.At({7, y, 8}), ColorCode::Stone) << y;
    EXPECT_EQ(f.CountBlocks(), 3);
}

TEST_F(MoveCopyRotateTest, ASwipeTurnsOncePerSixPercentOfTheScreenWidth) {
    // Screen width 1000: a turn needs more than 60 pixels gathered.
    f.Fill({6, 4, 8}, {8, 4, 8}, ColorCode::Stone);
    f.Frame();
    Rotate({7, 4, 8}, {{50.0f, 0.0f}}, false);
    EXPECT_EQ(f.temporary->transform().localRotation, engine::kIdentityRotation) << "5 %: no turn yet";
    f.DragTo(f.last + engine::Vector2(20.0f, 0.0f));
    const engine::Quaternion once = f.temporary->transform().localRotation;
    EXPECT_NE(once, engine::kIdentityRotation) << "7 %: one quarter turn";
    f.DragTo(f.last + engine::Vector2(50.0f, 0.0f));
    // The turn used up the 70 gathered pixels. Had they been kept, this drag would bring them to
    // 120 and turn the bar again.
    EXPECT_EQ(f.temporary->transform().localRotation, once) << "the gathered distance started again";
    f.Release();
    for (int z = 7; z <= 9; ++z) EXPECT_EQ(f.At({7, 4, z}), ColorCode::Stone) << z;
}

TEST_F(MoveCopyRotateTest, FinishingWithoutAPickUpRecordsNothing) {
    // Null stands for nothing to record. The cancel calls that follow must be harmless without a
    // pick-up too.
    EXPECT_EQ(f.blockEditor->FinishMove(), nullptr);
    EXPECT_EQ(f.blockEditor->FinishCopy(), nullptr);
    EXPECT_EQ(f.blockEditor->FinishRotate(), nullptr);
    f.blockEditor->CancelMove();
    f.blockEditor->CancelCopy();
    f.blockEditor->CancelRotate();
    // A press on the base with a move tool starts nothing and pushes nothing.
    Select(Tool::MoveBlocks);
    ASSERT_TRUE(f.Stroke({f.ScreenOf({-0.9f, -1.0f, -0.9f})}));
    EXPECT_EQ(f.stack().Count(), 0);
}

}  // namespace
