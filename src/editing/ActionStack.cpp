/*
 * Keeps undo records in a vector with the newest at the back, and beside it a list of undone
 * steps. Undoing pops a record and files it with its counter-record through PushRedo; redoing
 * takes the pair back with PopRedo and returns the undone record through RestoreAction. PushAction
 * discards the redo list, while RestoreAction leaves it alone so that several redos can follow
 * each other. The factories only fill records; pushing them is up to the caller.
 */
#include "editing/ActionStack.h"

#include <utility>

#include "engine/GameObject.h"

namespace {
ActionStack::ActionPtr MakeShapeAction(ActionStack::ActionType type, engine::GameObject* gameObject) {
    auto action = std::make_shared<ActionStack::Action>();
    action->type = type;
    action->handler = ActionStack::ActionHandler::FreeformEditor;
    action->gameObject = gameObject;
    return action;
}
}  // namespace

void ActionStack::PushAction(ActionPtr action) {
    if (!action) return;
    stack.push_back(std::move(action));
    // The steps are moved out and the list emptied before any callback runs, so a handler that
    // calls back into this stack finds no redo steps and cannot disturb the loop.
    std::vector<RedoStep> dropped = std::move(redo);
    redo.clear();
    if (redoDropped)
        for (const RedoStep& step : dropped) redoDropped(step);
}

void ActionStack::RestoreAction(ActionPtr action) {
    if (action) stack.push_back(std::move(action));
}

void ActionStack::PushRedo(ActionPtr undone, ActionPtr forward) {
    // Both halves are required; if either is null, no step is stored.
    if (undone && forward) redo.push_back({std::move(undone), std::move(forward)});
}

std::optional<ActionStack::RedoStep> ActionStack::PopRedo() {
    if (redo.empty()) return std::nullopt;
    RedoStep step = std::move(redo.back());
    redo.pop_back();
    return step;
}

ActionStack::ActionPtr ActionStack::PeekAction() const {
    return stack.empty() ? nullptr : stack.back();
}

ActionStack::ActionPtr ActionStack::PopAction() {
    if (stack.empty()) return nullptr;
    ActionPtr top = std::move(stack.back());
    stack.pop_back();
    return top;
}

void ActionStack::SetModifiedSinceLastSave(bool value) {
    // With records A and B on the stack, saving marks B. Popping B then counts as modified, and
    // restoring that same B counts as unmodified again; a new record with equal contents would
    // not. On an empty stack the mark is nullptr.
    if (!value) actionAtLastSave = PeekAction();
}

ActionStack::ActionPtr ActionStack::NewShapeAction(engine::GameObject* gameObject) {
    return MakeShapeAction(ActionType::NewShape, gameObject);
}

ActionStack::ActionPtr ActionStack::EraseShapeAction(engine::GameObject* gameObject) {
    return MakeShapeAction(ActionType::EraseShape, gameObject);
}

ActionStack::ActionPtr ActionStack::PaintShapeAction(engine::GameObject* gameObject, ::ColorCode colorCode) {
    auto action = MakeShapeAction(ActionType::PaintShape, gameObject);
    action->colorCode = colorCode;
    return action;
}

ActionStack::ActionPtr ActionStack::TranslateShapeAction(engine::GameObject* gameObject) {
    auto action = MakeShapeAction(ActionType::TranslateShape, gameObject);
    if (gameObject) action->position = gameObject->transform().position();
    return action;
}

ActionStack::ActionPtr ActionStack::RotateShapeAction(engine::GameObject* gameObject) {
    auto action = MakeShapeAction(ActionType::RotateShape, gameObject);
    // Without an object the zero values stay, and the all-zero quaternion is not the identity
    // rotation.
    if (gameObject) {
        action->rotation = gameObject->transform().rotation();
        action->position = gameObject->transform().position();
    }
    return action;
}

ActionStack::ActionPtr ActionStack::ModifyBlocksAction(std::optional<std::vector<PositionBlock>> blocks) {
    auto action = std::make_shared<Action>();
    action->type = ActionType::ModifyBlocks;
    action->handler = ActionHandler::BlockEditor;
    action->blocks = std::move(blocks);
    return action;
}

ActionStack::ActionPtr ActionStack::ChangeBuildSizeAction(int32_t size,
                                                          std::vector<PositionBlock> discardedBlocks) {
    auto action = std::make_shared<Action>();
    action->type = ActionType::ChangeBuildSize;
    action->handler = ActionHandler::BlockEditor;
    action->size = size;
    // The optional has a value here even for an empty list, whereas ModifyBlocksAction can pass on
    // an absent one.
    action->blocks = std::move(discardedBlocks);
    return action;
}
