// Undo restores exactly: random gestures with every block tool, through the editor and a real camera,
// each undone in turn must give back the grid (and build size) it started from, and redone in turn the
// grid it made. Cancelled gestures must change nothing at all.
#include <gtest/gtest.h>

#include <random>

#include "editing/support/EditingFixture.h"

namespace {

using Tool = Editor::Tool;

// Compares whole grids, size and cells together, around a long run of random edits. A copy of the
// grid is taken before each edit and kept if the edit pushes a record, so the kept list runs in
// step with the undo stack. Then all the records are undone and redone one by one, and each step
// must give exactly the kept grid. Cancelled gestures and gestures without a record must leave the
// grid as it was.
struct Grid {
    int size;
    std::vector<ColorCode> cells;
    bool operator==(const Grid&) const = default;
};

class UndoPropertyTest : public ::testing::TestWithParam<uint32_t> {
  protected:
    // The seed is the test parameter, so a failing run can be repeated. Both bounds of Int are
    // inclusive.
    std::mt19937 random{GetParam()};
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    static Grid Capture(const EditingFixture& f) { return {f.size(), f.Snapshot()}; }
};

TEST_P(UndoPropertyTest, EveryRecordWrittenBackGivesTheGridBeforeItsEdit) {
    EditingFixture f(24, GetParam());
    // A landscape of boxes across chunk borders.
    for (int i = 0; i < 14; ++i) {
        const Vector3i a(Int(0, 20), Int(0, 8), Int(0, 20));
        f.Fill(a, a + Vector3i(Int(0, 6), Int(0, 4), Int(0, 6)), static_cast<ColorCode>(Int(1, 103)));
    }
    f.Frame();

    const Tool tools[] = {Tool::DrawBlocks,      Tool::EraseBlocks,     Tool::PaintBlocks,
                          Tool::MountainBuilder, Tool::MountainBreaker, Tool::ExtrudeBlocks,
                          Tool::FillBlocks,      Tool::MoveBlocks,      Tool::CopyBlocks,
                          Tool::RotateBlocks,    Tool::DrawObject,      Tool::Eyedropper};
    const ChestObject trees[] = {ChestObject::TreePackOak, ChestObject::TreePackBirch,
                                 ChestObject::TreePackAcacia, ChestObject::TreePackBigJungleTree};
    std::vector<Grid> history;  // the grid before each record on the stack
    int finished = 0, cancelled = 0;

    for (int edit = 0; edit < 45; ++edit) {
        const Grid before = Capture(f);
        const int recordsBefore = f.stack().Count();
        if (Int(0, 9) == 0) {
            // A build-size change, as the editor panel makes one.
            if (auto record = f.blockEditor->ChangeSizeAndKeepBlocks(Int(10, 30))) {
                history.push_back(before);
                f.stack().PushAction(record);
            }
            f.Frame();
            continue;
        }
        f.editor->SetSelectedTool(tools[Int(0, std::size(tools) - 1)]);
        f.editor->BlockBrushRadius = Int(1, 5);
        f.editor->SelectedShape = Int(0, 1) ? Shape::Sphere : Shape::Cube;
        f.editor->SelectedColorCode = static_cast<ColorCode>(Int(1, 103));
        f.editor->SelectedObject = static_cast<int>(trees[Int(0, 3)]);
        if (Int(0, 5) == 0) f.editor->SetActivitySurfaceDepth(Float(-1.0f, 1.0f));
        // The upward part is at least 0.2, so the vector is never zero when it is normalised and
        // the eye is always above the centre, at distance 4.
        f.LookFrom(glm::normalize(engine::Vector3(Float(-1, 1), Float(0.2f, 1), Float(-1, 1))) * 4.0f);
        f.Frame();

        const engine::Vector3 aim(Float(-0.9f, 0.9f), Float(-1.0f, 0.6f), Float(-0.9f, 0.9f));
        // A press that meets nothing starts no gesture, so the edit is skipped and counted neither
        // as finished nor as cancelled.
        if (!f.Press(f.ScreenOf(aim))) continue;
        f.Frame();
        for (int step = Int(0, 4); step > 0; --step) {
            f.DragTo(f.last + engine::Vector2(Float(-90, 90), Float(-90, 90)));
            f.Frame();
        }
        if (Int(0, 4) == 0) {
            f.Cancel();
            f.Frame();
            ++cancelled;
            ASSERT_EQ(Capture(f), before) << "edit " << edit << ": a cancelled gesture changed the grid";
            ASSERT_EQ(f.stack().Count(), recordsBefore);
            continue;
        }
        f.Release();
        f.Frame();
        ++finished;
        ASSERT_LE(f.stack().Count(), recordsBefore + 1);
        // A record without a change is allowed, as after a move by zero cells, but a change
        // without a record is not: undo could not take it back.
        if (f.stack().Count() > recordsBefore)
            history.push_back(before);
        else
            ASSERT_EQ(Capture(f), before) << "edit " << edit << " changed the grid without a record";
        ASSERT_EQ(f.editor->ActiveTool(), Tool::None);
        ASSERT_EQ(EditingFixture::CountBlocks(*f.temporary), 0) << "the preview is empty between actions";
    }
    // These lower limits make sure that the random run really exercised finished gestures, cancels
    // and records and did not pass by doing nothing.
    EXPECT_GT(finished, 10);
    EXPECT_GT(cancelled, 2);
    ASSERT_EQ(static_cast<size_t>(f.stack().Count()), history.size());
    EXPECT_GE(history.size(), 10u);

    // The undo loop empties the history, so a copy is kept for the redo pass.
    const std::vector<Grid> befores = history;
    const Grid last = Capture(f);
    while (!history.empty()) {
        f.editor->UndoAction();
        f.Frame();
        ASSERT_EQ(Capture(f), history.back()) << "undo of record " << history.size();
        history.pop_back();
    }
    EXPECT_EQ(f.stack().Count(), 0);

    for (size_t k = 0; k < befores.size(); ++k) {
        ASSERT_TRUE(f.editor->CanRedo());
        f.editor->Redo();
        f.Frame();
        // The grid after one record is the grid before the next, because edits without a record
        // change nothing. With three records, the first redo must give befores[1], the second
        // befores[2] and the third the final grid.
        ASSERT_EQ(Capture(f), k + 1 < befores.size() ? befores[k + 1] : last) << "redo of record " << k + 1;
    }
    EXPECT_FALSE(f.editor->CanRedo());
    EXPECT_EQ(static_cast<size_t>(f.stack().Count()), befores.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoPropertyTest, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

}  // namespace
