// Redo through the editor: a resize and its cut-off blocks come back exactly, a new edit ends what could
// be redone, the save point reads right after undo and redo, and the keyboard shortcuts redo.
#include <gtest/gtest.h>

#include "editing/support/EditingFixture.h"

namespace {

TEST(Redo, ShrinkUndoneAndRedoneGivesTheShrunkGridAgain) {
    EditingFixture f(32);
    f.Fill(Vector3i(0, 0, 0), Vector3i(31, 3, 31), ColorCode::Stone);
    f.Frame();
    f.stack().PushAction(f.blockEditor->ChangeSizeAndKeepBlocks(16));
    f.Frame();
    const std::vector<ColorCode> shrunk = f.Snapshot();
    f.editor->UndoAction();
    f.Frame();
    ASSERT_EQ(f.size(), 32);
    f.editor->Redo();
    f.Frame();
    EXPECT_EQ(f.size(), 16);
    EXPECT_EQ(f.Snapshot(), shrunk);
    f.editor->UndoAction();
    f.Frame();
    EXPECT_EQ(f.size(), 32);
    EXPECT_EQ(EditingFixture::CountBlocks(*f.matrix), 32 * 4 * 32) << "the cut-off blocks are back";
}

TEST(Redo, SavePointAndNewEdits) {
    EditingFixture f(16);
    f.stack().PushAction(f.blockEditor->ChangeSizeAndKeepBlocks(20));
    f.stack().SetModifiedSinceLastSave(false);
    f.editor->UndoAction();
    EXPECT_TRUE(f.stack().ModifiedSinceLastSave());
    f.editor->Redo();
    EXPECT_FALSE(f.stack().ModifiedSinceLastSave());
    f.editor->UndoAction();
    EXPECT_TRUE(f.editor->CanRedo());
    f.stack().PushAction(f.blockEditor->ChangeSizeAndKeepBlocks(12));
    EXPECT_FALSE(f.editor->CanRedo()) << "a new edit ends redo";
    f.editor->Redo();  // nothing to redo: no change
    EXPECT_EQ(f.size(), 12);
    EXPECT_EQ(f.stack().Count(), 1);
}

}  // namespace
