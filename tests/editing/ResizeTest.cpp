// The block-keeping resize and its undo.
#include <gtest/gtest.h>

#include <random>

#include "editing/support/EditingFixture.h"
#include "storage/CreationFile.h"

namespace {

// Fills a grid at random, resizes it and checks where each block went, what the record holds and
// that undo restores the old grid. Each case names the old size, the new size and the shift
// expected in x and z; heights do not shift, so the floor stays the floor. Two edge tests cover
// refused sizes and drawing in the new volume.
struct ResizeCase {
    int from, to, shift;
};

class ResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeTest, BlocksMoveByHalfTheGrowthAndUndoPutsEveryBlockBack) {
    const ResizeCase c = GetParam();
    EditingFixture f(c.from);
    // The seed depends only on the sizes, 1633 for 16 to 33, so a failing case can be repeated.
    std::mt19937 random(static_cast<uint32_t>(c.from * 100 + c.to));
    for (int i = 0; i < 300; ++i) {
        std::uniform_int_distribution<int> cell(0, c.from - 1), kind(1, 103);
        f.Put({cell(random), cell(random), cell(random)}, static_cast<ColorCode>(kind(random)));
    }
    const auto before = f.Snapshot();
    // Random cells can coincide, so the blocks are taken from the grid and not counted as 300.
    const auto blocksBefore = f.blockEditor->GetActiveBlocks();

    const auto record = f.blockEditor->ChangeSizeAndKeepBlocks(c.to);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, ActionStack::ActionType::ChangeBuildSize);
    EXPECT_EQ(record->size, c.from);
    EXPECT_EQ(f.size(), c.to);
    EXPECT_EQ(f.temporary->Size(), c.to);
    size_t kept = 0, dropped = 0;
    for (const PositionBlock& b : blocksBefore) {
        const Vector3i moved = b.Position() + Vector3i(c.shift, 0, c.shift);
        if (Utilities::WithinBlockVolume(moved, c.to)) {
            EXPECT_EQ(f.At(moved), b.ColorCode()) << moved.ToString();
            ++kept;
        } else {
            ++dropped;
            EXPECT_NE(std::find(record->blocks->begin(), record->blocks->end(), b), record->blocks->end())
                << "a cut-off block is recorded at its old cell " << b.Position().ToString();
        }
    }
    // Together with the search above this means that only cut-off blocks are recorded; when
    // growing, the record is empty.
    EXPECT_EQ(record->blocks->size(), dropped);
    EXPECT_EQ(static_cast<size_t>(f.CountBlocks()), kept);

    f.stack().PushAction(record);
    f.Frame();
    f.editor->UndoAction();
    EXPECT_EQ(f.size(), c.from);
    // The shift rounds towards zero, so going back cancels it exactly: 33 to 16 shifts by -8 and
    // 16 to 33 by +8. Rounding down would give -9 and leave the blocks one cell off.
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 0) << "the undoing resize pushes no record of its own";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeTest,
                         ::testing::Values(ResizeCase{16, 33, 8}, ResizeCase{33, 16, -8},
                                           ResizeCase{10, 16, 3}, ResizeCase{16, 10, -3},
                                           ResizeCase{10, 13, 1}, ResizeCase{13, 10, -1},
                                           ResizeCase{32, 16, -8}, ResizeCase{16, 17, 0},
                                           ResizeCase{17, 16, 0}, ResizeCase{5, 1, -2}));

// Whatever the editor can grow to, the creation file reads back.
static_assert(BlockEditor::kMaxBuildSize == storage::kMaxCreationBuildSize);

TEST(ResizeEdgeTest, TheSameSizeOrNoSizeChangesNothingAndRecordsNothing) {
    EditingFixture f(12);
    f.Put({3, 3, 3}, ColorCode::Stone);
    for (int size : {12, 0, -4, BlockEditor::kMaxBuildSize + 1, 1 << 20}) {
        // A refused size returns null, so a caller has to test the result before pushing it.
        EXPECT_EQ(f.blockEditor->ChangeSizeAndKeepBlocks(size), nullptr) << size;
        EXPECT_EQ(f.size(), 12);
        EXPECT_EQ(f.At({3, 3, 3}), ColorCode::Stone);
    }
}

TEST(ResizeEdgeTest, TheToolsWorkOnTheNewVolumeAfterAFrame) {
    EditingFixture f(16);
    f.Put({8, 0, 8}, ColorCode::Dirt);
    f.stack().PushAction(f.blockEditor->ChangeSizeAndKeepBlocks(24));
    f.Frame();
    EXPECT_EQ(f.ground->Size(), 24) << "the ground follows the build size";
    f.editor->SetSelectedTool(Editor::Tool::DrawBlocks);
    f.editor->BlockBrushRadius = 1;
    f.Frame();
    // Growing by 8 shifts the dirt by 4, from cell 8 to cell 12.
    ASSERT_TRUE(f.Stroke({f.ScreenOfFace({12, 0, 12}, SignedAxis::PosY)}));
    EXPECT_EQ(f.At({12, 1, 12}), ColorCode::Stone);
    // The first undo removes the drawn block and the second one the resize, in the reverse order
    // of the edits.
    f.editor->UndoAction();
    f.editor->UndoAction();
    EXPECT_EQ(f.size(), 16);
    EXPECT_EQ(f.At({8, 0, 8}), ColorCode::Dirt);
    EXPECT_EQ(f.CountBlocks(), 1);
}

}  // namespace
