#pragma once
// Owns a creation's freeform tubes and carries out the five shape tools the editor dispatches to it:
// draw a new tube, erase, move, turn and paint one. Each finished action returns one undo record, taken
// when the action began so that it holds the state before the edit; UndoAction reverses it.
//
// Scene contract: on the creation's child "Freeform". Tubes are its children, named "Shape 0", "Shape 1",
// ... in drawing order, made from the object template `shapeObjectTemplate` (see Polyline). An erased tube
// is hidden and unlisted, not destroyed, so that undo can bring the same object back.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "editing/FreeformTools.h"
#include "engine/Component.h"
#include "freeform/Polyline.h"

class Creation;

class FreeformEditor : public engine::Component, public FreeformTools {
  public:
    static constexpr const char* kObjectName = "Freeform";
    // A stroke adds a point once the finger is this far (creation units) from the last one.
    static constexpr float kStrokeStep = 0.03f;
    // A turn step: the drag's start is lifted this far off the plane, and the angle divided by this.
    static constexpr float kTurnLift = 8.0f;
    static constexpr float kTurnDivisor = 50.0f;

    // Scene data: the object template every tube is made from.
    std::string shapeObjectTemplate = Polyline::kTemplateName;

    void Awake() override;

    // Drawing.
    void BeginNewShape(const engine::Vector3& position, float radius, ::ColorCode colorCode,
                       ::PolylineShape shapeType) override;
    void ContinueNewShape(const engine::Vector3& positionA, const engine::Vector3& positionB,
                          float radius) override;
    ActionStack::ActionPtr FinishNewShape() override;
    void CancelNewShape() override;

    // Picking: only a tube of this editor is taken; any other object leaves nothing pending.
    void BeginEraseShape(engine::GameObject* shape) override;
    void BeginTranslateShape(engine::GameObject* shape) override;
    void BeginRotateShape(engine::GameObject* shape) override;
    void BeginPaintShape(engine::GameObject* shape) override;

    // The tube shows as selected while the pointer is over it; nothing changes before release.
    void ContinueEraseShape(const engine::Vector2& screenPosition) override;
    void ContinuePaintShape(const engine::Vector2& screenPosition) override;
    void ContinueTranslateShape(const engine::Vector3& translation) override;
    // Turns the tube about the centre of its drawn bounds, around the in-plane axis across the drag.
    void ContinueRotateShape(const engine::Vector3& a, const engine::Vector3& b) override;

    // Paint only when released over the same tube; otherwise none is returned and the pick stays pending.
    ActionStack::ActionPtr FinishPaintShape(engine::GameObject* shape) override;
    // Erases when released over the same tube; the pending record is returned in every case.
    ActionStack::ActionPtr FinishEraseShape(engine::GameObject* shape) override;
    ActionStack::ActionPtr FinishTranslateShape() override;
    ActionStack::ActionPtr FinishRotateShape() override;

    // Lists the tube again (once) and shows it; nothing for an object that is no longer one of ours.
    void RestoreShape(engine::GameObject* shape);
    void RemoveAndDestroyShape(engine::GameObject* shape);
    // Destroys every tube of this editor, listed or erased (the undo history goes with a cleared
    // creation, so nothing can bring an erased tube back).
    void Clear() override;
    void UndoAction(const ActionStack::ActionPtr& action) override;
    std::vector<Database::FreeformShape> SavedShapes() const override;
    std::optional<::ColorCode> ShapeColorCode(const engine::GameObject& object) const override;
    ActionStack::ActionPtr UndoActionForRedo(const ActionStack::ActionPtr& action) override;
    void ForgetHiddenShape(engine::GameObject* shape) override;

    // The tubes in the creation, in drawing order; a tube being drawn or erased is not listed.
    const std::vector<engine::GameObject*>& Shapes() const { return shapes; }
    engine::GameObject* CurrentShape() const { return currentShape; }
    const ActionStack::ActionPtr& CurrentAction() const { return currentAction; }
    int32_t ShapeNumber() const { return shapeNumber; }
    ::Creation* Creation() const { return creation; }

    // Whether the object is a live tube of this editor (hidden ones too). Compares addresses only, so it
    // is safe to ask about an object that has since been destroyed.
    bool IsOwnShape(const engine::GameObject* object) const;

  private:
    Polyline* CurrentPolyline() const;
    // Makes a tube of ours the current one and selects it; for any other object drops what was pending.
    bool Pick(engine::GameObject* shape);
    // Returns the pending record and forgets the pick, unselecting the tube.
    ActionStack::ActionPtr TakePending();
    // A tube is being drawn (begun and not yet finished or cancelled).
    bool Drawing() const;
    // Forgets what is pending; a tube being drawn is cancelled.
    void DropPending();
    void List(engine::GameObject* shape);
    void Unlist(engine::GameObject* shape);
    // Destroys a tube of ours and forgets its address.
    void DestroyShape(engine::GameObject& shape);

    ::Creation* creation = nullptr;
    std::vector<engine::GameObject*> shapes;
    size_t listedPoints = 0;  // of the tubes in `shapes`
    // Every tube this editor made and has not destroyed, hidden ones too.
    std::unordered_set<const engine::GameObject*> ownShapes;
    engine::GameObject* currentShape = nullptr;
    ActionStack::ActionPtr currentAction;
    int32_t shapeNumber = 0;  // never reset while the scene lives
};
