// Undo that keeps what redo needs. The returned record is the one whose undo (through this same call)
// puts the edit back: a hidden new shape comes back as an erased shape does, an erased one goes again
// as an undone new shape does, and the shape factories capture the pose and kind the undo replaces.
#include "freeform/FreeformEditor.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "freeform/Polyline.h"

ActionStack::ActionPtr FreeformEditor::UndoActionForRedo(const ActionStack::ActionPtr& action) {
    if (!action || action->handler != ActionStack::ActionHandler::FreeformEditor) return nullptr;
    engine::GameObject* shape = action->gameObject;
    if (!IsOwnShape(shape)) return nullptr;
    ActionStack::ActionPtr forward;
    switch (action->type) {
        case ActionStack::ActionType::NewShape:
            // Hidden, not destroyed, so that redo can show the same object again.
            if (shape == currentShape) TakePending();
            Unlist(shape);
            shape->SetActive(false);
            return ActionStack::EraseShapeAction(shape);
        case ActionStack::ActionType::EraseShape:
            forward = ActionStack::NewShapeAction(shape);
            break;
        case ActionStack::ActionType::PaintShape:
            forward = ActionStack::PaintShapeAction(shape, shape->GetComponent<Polyline>()->ColorCode());
            break;
        case ActionStack::ActionType::RotateShape:
            forward = ActionStack::RotateShapeAction(shape);
            break;
        case ActionStack::ActionType::TranslateShape:
            forward = ActionStack::TranslateShapeAction(shape);
            break;
        case ActionStack::ActionType::ModifyBlocks:
        case ActionStack::ActionType::ChangeBuildSize:
            return nullptr;
    }
    UndoAction(action);
    return forward;
}

void FreeformEditor::ForgetHiddenShape(engine::GameObject* shape) {
    if (!IsOwnShape(shape) || shape->activeSelf()) return;
    if (std::find(shapes.begin(), shapes.end(), shape) != shapes.end()) return;
    RemoveAndDestroyShape(shape);
}
