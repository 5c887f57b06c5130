#include "freeform/FreeformEditor.h"

#include <algorithm>
#include <cmath>

#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "freeform/ShapeRecords.h"
#include "storage/CreationFile.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Unsigned angle between two directions, in degrees.
float Angle(const Vector3& from, const Vector3& to) {
    // Zero-length input has no direction and counts as no turn. The clamp below matters because
    // rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths <= 0.0f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
}

// The centre of the world-space box around the object's drawn mesh; its position when it has none.
Vector3 RenderedCentre(const GameObject& object) {
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->bounds().IsEmpty()) return object.transform().position();
    const engine::Bounds& local = filter->mesh->bounds();
    const engine::Matrix4x4 toWorld = object.transform().localToWorldMatrix();
    engine::Bounds world;
    // The bits of corner choose min or max per axis: corner 5 is binary 101, so max x, min y, max
    // z. All eight are needed because a rotated box can have its world extremes at any corner.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p(corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                        corner & 4 ? local.max.z : local.min.z);
        world.Encapsulate(Vector3(toWorld * engine::Vector4(p, 1.0f)));
    }
    return world.Center();
}

}  // namespace

void FreeformEditor::Awake() {
    creation = Creation::GetParentCreation(transform());
    // Only the built-in template is registered here; another name must be registered elsewhere,
    // which BeginNewShape checks.
    if (shapeObjectTemplate == Polyline::kTemplateName) Polyline::RegisterTemplate();
}

std::vector<Database::FreeformShape> FreeformEditor::SavedShapes() const {
    return ShapeRecords::FromScene(gameObject());
}

std::optional<::ColorCode> FreeformEditor::ShapeColorCode(const GameObject& object) const {
    if (!IsOwnShape(&object)) return std::nullopt;
    return object.GetComponent<Polyline>()->ColorCode();
}

bool FreeformEditor::IsOwnShape(const GameObject* object) const {
    // Looked up, not searched for among the children: loading asks for every shape it draws. Only a
    // listed address is dereferenced, and an object leaves the list before it is destroyed.
    return object && ownShapes.contains(object) && !object->destroyed() && object->GetComponent<Polyline>();
}

void FreeformEditor::DestroyShape(GameObject& shape) {
    ownShapes.erase(&shape);
    gameObject().scene().Destroy(shape);
}

Polyline* FreeformEditor::CurrentPolyline() const {
    return IsOwnShape(currentShape) ? currentShape->GetComponent<Polyline>() : nullptr;
}

// Ends the gesture: removes the highlight if the tube still exists, forgets the shape and gives up
// the record. Callers that ignore the result thereby discard the undo step.
ActionStack::ActionPtr FreeformEditor::TakePending() {
    if (Polyline* tube = CurrentPolyline()) tube->SetSelected(false);
    currentShape = nullptr;
    return std::move(currentAction);
}

// Tells an unfinished stroke from a pick, which also has a current shape but must not be destroyed
// when dropped.
bool FreeformEditor::Drawing() const {
    return currentAction && currentAction->type == ActionStack::ActionType::NewShape;
}

void FreeformEditor::DropPending() {
    // A tube left unfinished would stay in the scene without being listed: drop it as a cancel would.
    if (Drawing())
        CancelNewShape();
    else
        TakePending();
}

void FreeformEditor::List(GameObject* shape) {
    shapes.push_back(shape);
    listedPoints += shape->GetComponent<Polyline>()->PolylinePoints().size();
}

void FreeformEditor::Unlist(GameObject* shape) {
    if (std::erase(shapes, shape) > 0)
        listedPoints -= shape->GetComponent<Polyline>()->PolylinePoints().size();
}

// ---- Drawing ----

void FreeformEditor::BeginNewShape(const Vector3& position, float radius, ::ColorCode colorCode,
                                   ::PolylineShape shapeType) {
    DropPending();
    // No more than the creation file can carry: a creation it could not open again is never made.
    if (shapes.size() >= storage::kMaxCreationShapes || listedPoints >= storage::kMaxCreationShapePoints) {
        engine::Log::Warning("Freeform editor: a creation holds at most " +
                             std::to_string(storage::kMaxCreationShapes) + " shapes of " +
                             std::to_string(storage::kMaxCreationShapePoints) + " points in all");
        return;
    }
    if (!engine::Templates::Has(shapeObjectTemplate)) {
        engine::Log::Error("Freeform editor: no object template named \"" + shapeObjectTemplate + "\"");
        return;
    }
    GameObject& object = gameObject().scene().Instantiate(shapeObjectTemplate, &transform());
    auto* tube = object.GetComponent<Polyline>();
    if (!tube) {
        engine::Log::Error("Freeform editor: the template \"" + shapeObjectTemplate + "\" has no Polyline");
        gameObject().scene().Destroy(object);
        return;
    }
    ownShapes.insert(&object);
    object.name = "Shape " + std::to_string(shapeNumber++);
    tube->SetColorCode(colorCode);
    tube->SetShape(shapeType);
    tube->AddPoint(position, radius, 0.0f);  // the first point is always taken
    currentShape = &object;
    currentAction = ActionStack::NewShapeAction(&object);
}

void FreeformEditor::ContinueNewShape(const Vector3&, const Vector3& positionB, float radius) {
    if (!Drawing()) return;
    if (Polyline* tube = CurrentPolyline())
        if (listedPoints + tube->PolylinePoints().size() < storage::kMaxCreationShapePoints)
            tube->AddPoint(positionB, radius, kStrokeStep);
}

ActionStack::ActionPtr FreeformEditor::FinishNewShape() {
    Polyline* tube = Drawing() ? CurrentPolyline() : nullptr;
    if (!tube) {
        if (Drawing()) TakePending();  // the tube went away meanwhile: there is nothing to undo
        return nullptr;
    }
    tube->Close();
    // A tube being drawn is new since BeginNewShape, so it is not listed yet.
    List(currentShape);
    return TakePending();
}

void FreeformEditor::CancelNewShape() {
    if (!Drawing()) return;
    if (IsOwnShape(currentShape)) DestroyShape(*currentShape);
    currentShape = nullptr;
    currentAction = nullptr;
}

// ---- Picking ----

bool FreeformEditor::Pick(GameObject* shape) {
    // A pick left pending by a paint released elsewhere must not carry over into this action: its tube
    // would be moved or turned under a record that cannot put it back.
    DropPending();
    if (!IsOwnShape(shape)) return false;
    // Must follow DropPending, which removes the highlight from the previous pick, possibly this
    // same tube.
    shape->GetComponent<Polyline>()->SetSelected(true);
    currentShape = shape;
    return true;
}

void FreeformEditor::BeginEraseShape(GameObject* shape) {
    if (Pick(shape)) currentAction = ActionStack::EraseShapeAction(shape);
}

void FreeformEditor::BeginTranslateShape(GameObject* shape) {
    // The record is made before any dragging, because undo puts back the position it carries.
    if (Pick(shape)) currentAction = ActionStack::TranslateShapeAction(shape);
}

void FreeformEditor::BeginRotateShape(GameObject* shape) {
    if (Pick(shape)) currentAction = ActionStack::RotateShapeAction(shape);
}

void FreeformEditor::BeginPaintShape(GameObject* shape) {
    // Captures the colour before painting; FinishPaintShape overwrites it on the tube, and undo
    // reads it from the record.
    if (Pick(shape))
        currentAction = ActionStack::PaintShapeAction(shape, shape->GetComponent<Polyline>()->ColorCode());
}

// ---- Dragging ----

void FreeformEditor::ContinueEraseShape(const engine::Vector2& screenPosition) {
    Polyline* tube = CurrentPolyline();
    const engine::Camera* camera = engine::Camera::main();
    if (!tube || !camera) return;
    const auto* collider = currentShape->GetComponent<engine::MeshCollider>();
    const engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    // Highlights the tube while the pointer is over it, showing that a release there would take
    // effect. The ray is tested against this one collider, so objects in front do not block it.
    tube->SetSelected(collider && collider->Raycast(ray, engine::Physics::kInfinity).has_value());
}

void FreeformEditor::ContinuePaintShape(const engine::Vector2& screenPosition) {
    ContinueEraseShape(screenPosition);  // the same hover test
}

void FreeformEditor::ContinueTranslateShape(const Vector3& translation) {
    if (!CurrentPolyline()) return;
    engine::Transform& t = currentShape->transform();
    // The translation is a step since the last call, not a total, so successive calls add up.
    t.SetPosition(t.position() + translation);
}

void FreeformEditor::ContinueRotateShape(const Vector3& a, const Vector3& b) {
    if (!CurrentPolyline()) return;
    const ::Editor* editor = creation ? creation->Editor() : nullptr;
    const ActivitySurfaces* surfaces = editor ? editor->ActivitySurfaces() : nullptr;
    const ActivitySurface* plane = surfaces ? surfaces->FreeSurface() : nullptr;
    if (!plane) return;
    // Lifting the drag's start off the plane makes from x to the in-plane direction across the drag.
    const Vector3 middle = (a + b) * 0.5f;
    // With a = (0,0,0), b = (2,0,0), normal (0,1,0) and a lift of 1, middle is (1,0,0), from is
    // (-1,1,0) and to is (1,0,0). Their cross product (0,0,-1) lies in the plane across the drag,
    // and the angle of 135 degrees is then divided by kTurnDivisor.
    const Vector3 from = a + kTurnLift * plane->Normal() - middle;
    const Vector3 to = b - middle;
    const Vector3 axis = glm::cross(from, to);
    if (glm::length(axis) <= 1e-9f) return;  // no drag, no axis
    // The pivot is the centre of the drawn mesh, because the object's own position need not lie
    // inside its tube. It is computed afresh per call, so it follows the turning box.
    currentShape->transform().RotateAround(RenderedCentre(*currentShape), axis,
                                           Angle(from, to) / kTurnDivisor);
}

// ---- Release ----

ActionStack::ActionPtr FreeformEditor::FinishPaintShape(GameObject* shape) {
    Polyline* tube = CurrentPolyline();
    if (!tube || shape != currentShape) return nullptr;  // released elsewhere: the pick stays pending
    // With no editor to supply a colour the tube keeps its own, and the pick still ends with its
    // record returned.
    if (const ::Editor* editor = creation ? creation->Editor() : nullptr)
        tube->SetColorCode(editor->SelectedColorCode);
    return TakePending();
}

ActionStack::ActionPtr FreeformEditor::FinishEraseShape(GameObject* shape) {
    if (CurrentPolyline() && shape == currentShape) {
        currentShape->GetComponent<Polyline>()->SetSelected(false);
        Unlist(currentShape);
        // Deactivated and not destroyed, since the undo record refers to this object and
        // RestoreShape reactivates it.
        currentShape->SetActive(false);
    }
    return TakePending();
}

// Nothing is left to apply: the Continue calls already moved the tube, so release just hands over
// the record with the starting position.
ActionStack::ActionPtr FreeformEditor::FinishTranslateShape() {
    return TakePending();
}

ActionStack::ActionPtr FreeformEditor::FinishRotateShape() {
    return TakePending();
}

// ---- Lists and undo ----

void FreeformEditor::RestoreShape(GameObject* shape) {
    if (!IsOwnShape(shape)) return;
    if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) List(shape);
    shape->SetActive(true);
}

void FreeformEditor::RemoveAndDestroyShape(GameObject* shape) {
    Unlist(shape);
    if (!IsOwnShape(shape)) return;
    if (shape == currentShape) TakePending();
    DestroyShape(*shape);
}

void FreeformEditor::Clear() {
    DropPending();
    const engine::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        GameObject& child = own.GetChild(i).gameObject();
        if (IsOwnShape(&child)) DestroyShape(child);
    }
    shapes.clear();
    listedPoints = 0;
}

void FreeformEditor::UndoAction(const ActionStack::ActionPtr& action) {
    // An empty record, or one belonging to another handler, is ignored.
    if (!action || action->handler != ActionStack::ActionHandler::FreeformEditor) return;
    GameObject* shape = action->gameObject;
    if (!IsOwnShape(shape)) return;  // destroyed since, or never ours
    engine::Transform& t = shape->transform();
    switch (action->type) {
        case ActionStack::ActionType::NewShape:
            // This destroys the tube for good, so any other record naming it later stops at the
            // ownership check above.
            RemoveAndDestroyShape(shape);
            break;
        case ActionStack::ActionType::EraseShape:
            RestoreShape(shape);
            break;
        case ActionStack::ActionType::PaintShape:
            shape->GetComponent<Polyline>()->SetColorCode(action->colorCode);
            break;
        case ActionStack::ActionType::RotateShape:
            // Both were captured in world space; the rotation first, since turning about the bounds'
            // centre also moved the object.
            t.SetRotation(action->rotation);
            t.SetPosition(action->position);
            break;
        case ActionStack::ActionType::TranslateShape:
            // A translation leaves the rotation alone, so the position is enough.
            t.SetPosition(action->position);
            break;
        case ActionStack::ActionType::ModifyBlocks:
        case ActionStack::ActionType::ChangeBuildSize:
            break;  // block records are never the freeform editor's
    }
}
