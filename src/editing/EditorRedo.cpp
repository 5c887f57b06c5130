// Undo and redo of the editor. Each undo keeps the record that puts its edit back; redo applies that
// record through the same undo path and returns the original record to the stack, so the save point,
// which compares records by identity, reads right after either.
#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "editing/FreeformTools.h"

ActionStack::ActionPtr Editor::ApplyUndo(const ActionStack::ActionPtr& action) {
    switch (action->handler) {
        case ActionStack::ActionHandler::BlockEditor:
            return blockEditor ? blockEditor->UndoAction(*action) : nullptr;
        case ActionStack::ActionHandler::FreeformEditor:
            return freeformEditor ? freeformEditor->UndoActionForRedo(action) : nullptr;
    }
    return nullptr;
}

void Editor::UndoAction() {
    const ActionStack::ActionPtr action = actionStack_.PopAction();
    if (!action) return;
    actionStack_.PushRedo(action, ApplyUndo(action));
}

void Editor::Redo() {
    std::optional<ActionStack::RedoStep> step = actionStack_.PopRedo();
    if (!step) return;
    ApplyUndo(step->forward);
    actionStack_.RestoreAction(std::move(step->undone));
}

void Editor::ForgetRedoStep(const ActionStack::RedoStep& step) {
    if (step.forward->type == ActionStack::ActionType::EraseShape && freeformEditor)
        freeformEditor->ForgetHiddenShape(step.forward->gameObject);
}
