#pragma once
// The single undo history of an editor with its redo list, and the save point that tells whether the creation
// changed since it was last saved. Records are shared: the save point compares them by identity, never by
// content, and holding the saved record keeps its identity unique even after it is popped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "model/Block.h"
#include "model/ColorCode.h"

namespace engine {
class GameObject;
}

class ActionStack {
  public:
    enum class ActionType : int32_t {
        NewShape = 0,
        EraseShape = 1,
        PaintShape = 2,
        RotateShape = 3,
        TranslateShape = 4,
        ModifyBlocks = 5,
        ChangeBuildSize = 6,
    };

    // Which part of the editor undoes a record.
    enum class ActionHandler : int32_t {
        FreeformEditor = 0,
        BlockEditor = 1,
    };

    // One undo record. Fields a kind does not use keep their zero values.
    struct Action {
        ActionType type = ActionType::NewShape;
        ActionHandler handler = ActionHandler::FreeformEditor;
        // The tube shape of a shape record. Not owned: the freeform editor checks that the object is
        // still one of its own before it touches it, since a shape may have been destroyed meanwhile.
        engine::GameObject* gameObject = nullptr;
        engine::Vector3 position{0.0f};              // world position before the edit (translate, rotate)
        ::ColorCode colorCode = ::ColorCode::Clear;  // kind before painting
        engine::Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};  // world rotation before the edit (w, x, y, z)
        int32_t size = 0;                                     // build size before a resize
        // Cells to write back in order, a later entry for the same cell winning: prior contents for
        // ModifyBlocks, the blocks a resize cut off (at their old coordinates) for ChangeBuildSize.
        std::optional<std::vector<PositionBlock>> blocks;
    };
    using ActionPtr = std::shared_ptr<Action>;

    // Appends a record of a new edit and drops what could be redone; nullptr is ignored, so a tool may
    // return none when it has nothing to record.
    void PushAction(ActionPtr action);
    bool CanPopAction() const { return !stack.empty(); }
    // The newest record; nullptr when the stack is empty.
    ActionPtr PeekAction() const;
    // Removes and returns the newest record; nullptr when the stack is empty.
    ActionPtr PopAction();
    // Empties the stack and the redo list; the save point stays as it was.
    void ClearStack() {
        stack.clear();
        redo.clear();
    }

    // Redo. Undoing a record makes `forward`, the record whose undo puts the edit back; redoing applies
    // it and puts the undone record itself back on the stack, so the save point still knows it.
    struct RedoStep {
        ActionPtr undone;
        ActionPtr forward;
    };
    void PushRedo(ActionPtr undone, ActionPtr forward);
    bool CanRedo() const { return !redo.empty(); }
    // The newest undone step; empty when there is none.
    std::optional<RedoStep> PopRedo();
    // Appends a redone record without dropping the rest of the redo list.
    void RestoreAction(ActionPtr action);
    // Called for each redo step that a new edit drops (the owner frees what only redo still needed).
    void SetRedoDroppedHandler(std::function<void(const RedoStep&)> handler) {
        redoDropped = std::move(handler);
    }
    int Count() const { return static_cast<int>(stack.size()); }

    // True while the newest record is not the one that was on top at the last save.
    bool ModifiedSinceLastSave() const { return PeekAction() != actionAtLastSave; }
    // False records the save point (the current top, or none); true has no effect.
    void SetModifiedSinceLastSave(bool value);

    // Record factories. The shape factories run when a shape action begins, so they capture the shape's
    // state before the edit.
    static ActionPtr NewShapeAction(engine::GameObject* gameObject);
    static ActionPtr EraseShapeAction(engine::GameObject* gameObject);
    static ActionPtr PaintShapeAction(engine::GameObject* gameObject, ::ColorCode colorCode);
    static ActionPtr TranslateShapeAction(engine::GameObject* gameObject);
    static ActionPtr RotateShapeAction(engine::GameObject* gameObject);
    // Takes the list over; it may be none.
    static ActionPtr ModifyBlocksAction(std::optional<std::vector<PositionBlock>> blocks);
    static ActionPtr ChangeBuildSizeAction(int32_t size, std::vector<PositionBlock> discardedBlocks);

  private:
    std::vector<ActionPtr> stack;  // oldest first, unbounded
    std::vector<RedoStep> redo;    // the newest undone last
    std::function<void(const RedoStep&)> redoDropped;
    ActionPtr actionAtLastSave;
};
