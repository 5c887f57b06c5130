// The undo stack, its record factories and the save point.
#include <gtest/gtest.h>

#include "editing/ActionStack.h"
#include "engine/Scene.h"

namespace {

using Type = ActionStack::ActionType;
using Handler = ActionStack::ActionHandler;

// Each call makes a new record with an empty but present block list. Two such records are equal in
// content and differ only as objects, which is what the identity checks below need.
ActionStack::ActionPtr Blocks() {
    return ActionStack::ModifyBlocksAction(std::vector<PositionBlock>{});
}

TEST(ActionStackTest, EmptyStackPeeksAndPopsNoneAndIgnoresNone) {
    ActionStack stack;
    EXPECT_FALSE(stack.CanPopAction());
    EXPECT_EQ(stack.PeekAction(), nullptr);
    EXPECT_EQ(stack.PopAction(), nullptr);
    // A null record is dropped instead of stored. Null from PeekAction or PopAction can therefore
    // be read as "the stack is empty".
    stack.PushAction(nullptr);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(ActionStackTest, PopsNewestFirst) {
    ActionStack stack;
    auto a = Blocks(), b = Blocks();
    stack.PushAction(a);
    stack.PushAction(b);
    // The records have the same content, so this comparison of pointers is what tells b from a.
    // Peeking must leave b in place for the pop that follows.
    EXPECT_EQ(stack.PeekAction(), b);
    EXPECT_EQ(stack.PopAction(), b);
    EXPECT_EQ(stack.PopAction(), a);
    EXPECT_FALSE(stack.CanPopAction());
}

// Each row: what happens after the save, and whether the creation then reads as modified.
struct SavePointCase {
    // Becomes part of the gtest test name, so it may hold only letters, digits and underscores.
    const char* name;
    // With 0 the save happens on an empty stack, and the save point is then "no record".
    int recordsBeforeSave;
    int pushesAfterSave;
    // The pops run after all the pushes, so they first remove records added since the save and
    // only then reach older ones.
    int popsAfterSave;
    bool modified;
};

// The stack keeps no flag that edits switch on. It remembers the record that was on top at the
// save, and the creation counts as modified while the present top is a different one.
class SavePointTest : public ::testing::TestWithParam<SavePointCase> {};

TEST_P(SavePointTest, ComparesTheTopRecordByIdentity) {
    const SavePointCase& c = GetParam();
    ActionStack stack;
    for (int i = 0; i < c.recordsBeforeSave; ++i) stack.PushAction(Blocks());
    // Passing false marks the save: the current top, or none, becomes the record to compare with.
    stack.SetModifiedSinceLastSave(false);
    EXPECT_FALSE(stack.ModifiedSinceLastSave());
    for (int i = 0; i < c.pushesAfterSave; ++i) stack.PushAction(Blocks());
    for (int i = 0; i < c.popsAfterSave; ++i) stack.PopAction();
    EXPECT_EQ(stack.ModifiedSinceLastSave(), c.modified);
}

// Two rows traced: SaveDrawDrawUndoOne saves on r1, pushes r2 and r3 and pops r3, so r2 is on top
// and the creation is modified. SaveEmptyDrawUndo saves with no record, pushes one and pops it, so
// the top is none again and it is unmodified.
INSTANTIATE_TEST_SUITE_P(Cases, SavePointTest,
                         ::testing::Values(SavePointCase{"SaveDrawUndo", 2, 1, 1, false},
                                           SavePointCase{"SaveEmptyDrawUndo", 0, 1, 1, false},
                                           SavePointCase{"SaveUndoEarlierRecord", 2, 0, 1, true},
                                           SavePointCase{"SaveUndoPastEmpty", 1, 0, 1, true},
                                           SavePointCase{"SaveDraw", 1, 1, 0, true},
                                           SavePointCase{"SaveDrawDrawUndoOne", 1, 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActionStackTest, ARecordPushedAfterTheSavedOneWasPoppedIsAChangeEvenAtTheSameAddress) {
    // The saved record stays alive through the save point, so a new record can never take its identity.
    ActionStack stack;
    // The record is passed without keeping a pointer in the test. After the pop below, the save
    // point is the only thing left that can hold it alive.
    stack.PushAction(Blocks());
    stack.SetModifiedSinceLastSave(false);
    stack.PopAction();
    // If the saved record were freed, an allocator would be likely to hand its address to a new
    // one, which would then read as saved. A hundred rounds give that many chances to occur.
    for (int i = 0; i < 100; ++i) {
        stack.PushAction(Blocks());
        EXPECT_TRUE(stack.ModifiedSinceLastSave());
        stack.PopAction();
    }
}

TEST(ActionStackTest, SettingModifiedTrueAndClearingKeepTheSavePoint) {
    ActionStack stack;
    auto saved = Blocks();
    stack.PushAction(saved);
    stack.SetModifiedSinceLastSave(false);
    // Passing true has no effect: the top is still the saved record, so the result stays false.
    // Only false moves the save point.
    stack.SetModifiedSinceLastSave(true);
    EXPECT_FALSE(stack.ModifiedSinceLastSave());
    stack.ClearStack();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(stack.ModifiedSinceLastSave()) << "the top is none now, the saved record is not";
    // Putting the same record back makes the creation unmodified again, which shows that the
    // comparison looks at the top alone and not at what happened in between.
    stack.PushAction(saved);
    EXPECT_FALSE(stack.ModifiedSinceLastSave());
}

TEST(ActionStackTest, FactoriesFillTheirFieldsAndLeaveTheOthersZero) {
    engine::Scene scene;
    engine::GameObject& shape = scene.CreateGameObject("Shape 0");
    shape.transform().localPosition = {0.1f, 0.2f, 0.3f};
    // A quarter turn differs from both the identity and the all-zero quaternion, so a factory that
    // forgot to copy the rotation would be noticed below.
    shape.transform().localRotation = engine::Euler(0.0f, 90.0f, 0.0f);

    auto translate = ActionStack::TranslateShapeAction(&shape);
    EXPECT_EQ(translate->type, Type::TranslateShape);
    EXPECT_EQ(translate->handler, Handler::FreeformEditor);
    EXPECT_EQ(translate->gameObject, &shape);
    EXPECT_EQ(translate->position, engine::Vector3(0.1f, 0.2f, 0.3f));
    // All four components are zero, which is no rotation at all and not the identity either. It
    // marks a field that this kind of record does not fill.
    EXPECT_EQ(translate->rotation, engine::Quaternion(0, 0, 0, 0));

    auto rotate = ActionStack::RotateShapeAction(&shape);
    EXPECT_EQ(rotate->type, Type::RotateShape);
    EXPECT_EQ(rotate->rotation, shape.transform().rotation());
    // A rotation record carries the position too, whereas a translation record leaves the rotation
    // empty.
    EXPECT_EQ(rotate->position, shape.transform().position());

    auto paint = ActionStack::PaintShapeAction(&shape, ColorCode::Glass);
    EXPECT_EQ(paint->type, Type::PaintShape);
    EXPECT_EQ(paint->colorCode, ColorCode::Glass);
    EXPECT_EQ(ActionStack::NewShapeAction(&shape)->type, Type::NewShape);
    EXPECT_EQ(ActionStack::EraseShapeAction(&shape)->type, Type::EraseShape);

    auto modify = ActionStack::ModifyBlocksAction(std::nullopt);
    EXPECT_EQ(modify->type, Type::ModifyBlocks);
    EXPECT_EQ(modify->handler, Handler::BlockEditor);
    // An absent list differs from an empty one: nullopt leaves the field without a value, while
    // the empty vector used by Blocks() is a value.
    EXPECT_FALSE(modify->blocks.has_value());
    EXPECT_EQ(modify->gameObject, nullptr);

    // Index 31 is the last one along an axis of size 32, as the indices start at 0.
    auto resize = ActionStack::ChangeBuildSizeAction(32, {PositionBlock(ColorCode::Stone, 31, 0, 0)});
    EXPECT_EQ(resize->type, Type::ChangeBuildSize);
    EXPECT_EQ(resize->handler, Handler::BlockEditor);
    EXPECT_EQ(resize->size, 32);
    ASSERT_TRUE(resize->blocks.has_value());
    EXPECT_EQ(resize->blocks->size(), 1u);
}

// Inserting or reordering enumerators shifts the numbers behind them, and this test then fails.
// New action types belong after ChangeBuildSize if the existing values are to stay.
TEST(ActionStackTest, EnumerationValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(Type::NewShape), 0);
    EXPECT_EQ(static_cast<int>(Type::TranslateShape), 4);
    EXPECT_EQ(static_cast<int>(Type::ModifyBlocks), 5);
    EXPECT_EQ(static_cast<int>(Type::ChangeBuildSize), 6);
    EXPECT_EQ(static_cast<int>(Handler::FreeformEditor), 0);
    EXPECT_EQ(static_cast<int>(Handler::BlockEditor), 1);
}

}  // namespace
