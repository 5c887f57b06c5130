#pragma once
// The calls the editor's dispatch makes on the freeform shape tools. The freeform subsystem implements
// them; the editor only holds a pointer (none: the shape tools do nothing). Points are world points in the
// creation's space, screen positions are pixels with the origin at the lower left. Every Finish returns
// the undo record of the action, or nullptr when there is nothing to record; the editor pushes it.
#include <optional>
#include <span>
#include <vector>

#include "editing/ActionStack.h"
#include "engine/Math.h"
#include "model/ColorCode.h"
#include "model/FreeformShapeData.h"
#include "storage/CreationContent.h"

namespace engine {
class GameObject;
}

class FreeformTools {
  public:
    virtual ~FreeformTools() = default;

    // A new tube along the stroke.
    virtual void BeginNewShape(const engine::Vector3& position, float radius, ::ColorCode colorCode,
                               ::PolylineShape shapeType) = 0;
    virtual void ContinueNewShape(const engine::Vector3& positionA, const engine::Vector3& positionB,
                                  float radius) = 0;
    virtual ActionStack::ActionPtr FinishNewShape() = 0;
    virtual void CancelNewShape() = 0;

    // `shape` is the object whose collider the pointer's ray hit first: a tube, or anything else (then
    // nothing is picked).
    virtual void BeginEraseShape(engine::GameObject* shape) = 0;
    virtual void ContinueEraseShape(const engine::Vector2& screenPosition) = 0;
    virtual ActionStack::ActionPtr FinishEraseShape(engine::GameObject* shape) = 0;

    virtual void BeginTranslateShape(engine::GameObject* shape) = 0;
    virtual void ContinueTranslateShape(const engine::Vector3& translation) = 0;
    virtual ActionStack::ActionPtr FinishTranslateShape() = 0;

    virtual void BeginRotateShape(engine::GameObject* shape) = 0;
    virtual void ContinueRotateShape(const engine::Vector3& a, const engine::Vector3& b) = 0;
    virtual ActionStack::ActionPtr FinishRotateShape() = 0;

    virtual void BeginPaintShape(engine::GameObject* shape) = 0;
    virtual void ContinuePaintShape(const engine::Vector2& screenPosition) = 0;
    virtual ActionStack::ActionPtr FinishPaintShape(engine::GameObject* shape) = 0;

    // Reverses a record whose handler is the freeform editor; nullptr does nothing.
    virtual void UndoAction(const ActionStack::ActionPtr& action) = 0;
    // As UndoAction, keeping what redo needs (an undone new shape is hidden rather than destroyed), and
    // returns the record whose undo through this call puts the edit back; nullptr: not redoable.
    virtual ActionStack::ActionPtr UndoActionForRedo(const ActionStack::ActionPtr& action) {
        UndoAction(action);
        return nullptr;
    }
    // Destroys a shape that an undo hid for redo, once nothing can bring it back; others are left alone.
    virtual void ForgetHiddenShape(engine::GameObject* /*shape*/) {}
    // Destroys every listed shape.
    virtual void Clear() = 0;

    // The tubes as the creation file keeps them: every active tube, its points carried through its
    // object's placement into scene space (a tube moved after drawing is saved where it is seen).
    virtual std::vector<Database::FreeformShape> SavedShapes() const = 0;
    // The block kind of a tube of these tools; none for any other object.
    virtual std::optional<::ColorCode> ShapeColorCode(const engine::GameObject& object) const = 0;

    // Draws each record as a new tube, from its first point through the others; a record without points
    // makes none. Loading is not an edit: the records that drawing makes are dropped. Returns how many
    // were drawn.
    int RebuildShapes(std::span<const Database::FreeformShape> shapes);
};
