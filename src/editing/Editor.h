#pragma once
// The editing state of one creation (selected tool, kind, brush, undo history, working planes) and the
// dispatch that turns the pointer's press, drag, release and cancel into calls on the block tools and the
// freeform shape tools. It sits on the creation's root object beside the Creation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editing/ActionStack.h"
#include "editing/Shape.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "model/ColorCode.h"
#include "model/FreeformShapeData.h"

class ActivitySurface;
class ActivitySurfaces;
class BlockEditor;
class Creation;
class FreeformTools;
class Showcase;

class Editor : public engine::Component {
  public:
    // Also the editor panel's tool numbering.
    enum class Tool : int32_t {
        None = 0,
        PolylineBrush = 1,
        EraseShape = 2,
        TranslateShape = 3,
        RotateShape = 4,
        PaintShape = 5,
        DrawBlocks = 6,
        EraseBlocks = 7,
        PaintBlocks = 8,
        MountainBuilder = 9,
        MountainBreaker = 10,
        ExtrudeBlocks = 11,
        FillBlocks = 12,
        MoveBlocks = 13,
        CopyBlocks = 14,
        RotateBlocks = 15,
        Eyedropper = 16,
        DrawObject = 17,
    };

    // Scene references; found below the creation in Start when scene code left them unset.
    ::ActivitySurfaces* activitySurfaces = nullptr;
    ::BlockEditor* blockEditor = nullptr;
    FreeformTools* freeformEditor = nullptr;  // none: the shape tools do nothing

    // Settings of the editor panel.
    ::PolylineShape PolylineShape = ::PolylineShape::Hexagon;  // cross-section of new tubes
    float PolylineBrushRadius = 0.05f;                         // creation units (the build cube is 2 wide)
    int32_t BlockBrushRadius = 5;                              // cells, for brushes and ground tools
    ::ColorCode SelectedColorCode = ::ColorCode::Stone;
    int32_t SelectedObject = 0;  // a ChestObject, for DrawObject
    ::Shape SelectedShape = ::Shape::Sphere;
    std::string objectPath;  // asset folder of the object's model, for DrawObject

    void Awake() override;
    void Start() override;

    ::Creation* Creation() const { return creation; }
    ::ActivitySurfaces* ActivitySurfaces() const { return activitySurfaces; }
    ::BlockEditor* BlockEditor() const { return blockEditor; }
    FreeformTools* FreeformEditor() const { return freeformEditor; }
    ActionStack& actionStack() { return actionStack_; }
    const ActionStack& actionStack() const { return actionStack_; }

    Tool SelectedTool() const { return selectedTool; }
    // Stores the tool, sets the free plane's right-angle snapping for the tools that want it either way,
    // and hides every working plane.
    void SetSelectedTool(Tool value);
    // The tool of the action in progress; None between actions.
    Tool ActiveTool() const { return activeTool; }

    // Press at a screen position. False when nothing was under the pointer (the input handler then turns
    // the drag into camera rotation).
    bool BeginAction(const engine::Vector2& screenPosition);
    // Drag from the previous pointer position A to the current one B.
    void ContinueAction(const engine::Vector2& screenPositionA, const engine::Vector2& screenPositionB);
    // Release: pushes the action's undo record, if any.
    void FinishAction(const engine::Vector2& screenPosition);
    // A second finger landed: the tool puts back what it changed and nothing is pushed.
    void CancelAction();

    // True when the first collider under the point (all layers) is a scene control ("SceneGUI").
    bool OverSceneGUI(const engine::Vector2& screenPosition) const;
    // Nearest hit on blocks or freeform shapes, from the main camera through the point.
    std::optional<engine::RaycastHit> Raycast(const engine::Vector2& screenPosition) const;
    std::optional<engine::RaycastHit> Raycast(const engine::Ray& ray) const;
    static bool IsBlockHit(const engine::RaycastHit& hit);

    // What the mesh exporters write: the active children of "Freeform" on layer Freeform (the tubes; an
    // erased tube stays, inactive, for undo), then the chunk objects of "Blocks" on layer Blocks.
    std::vector<engine::GameObject*> GetObjectsForExport() const;

    // Puts the free plane (the horizontal plane while moving or copying) through the centres of the layer
    // that the depth slider value (-1..1) picks, and shows it.
    void SetActivitySurfaceDepth(float sliderValue);
    void ToggleActivitySurfaceForceRightAngles();

    // Pops the newest record and hands it to the part that made it; an empty stack does nothing. The
    // step can then be redone until a new edit is pushed.
    void UndoAction();
    // Puts back the most recently undone edit, exactly as it was; nothing when there is none.
    void Redo();
    bool CanRedo() const { return actionStack_.CanRedo(); }
    // No shapes, an empty main matrix and an empty undo stack.
    void Clear();

  private:
    ActivitySurface* FreeSurface() const;
    ActivitySurface* AxisSurfaceY() const;
    ::Showcase* FindShowcase() const;
    // Shows a plane with the 0.25 s fade-in when it is hidden.
    static void ShowSurface(ActivitySurface* surface);
    engine::Vector3 BlockCenter(const engine::RaycastHit& hit, bool away) const;
    int MinYForSelection() const;
    std::optional<engine::RaycastHit> RaycastShowcaseBase(const engine::Vector2& screenPosition) const;

    void BeginOnHit(const engine::RaycastHit& hit, const engine::Vector2& screenPosition);
    void BeginOnBase(const engine::RaycastHit& baseHit);
    void BeginOnPlane(const engine::Vector3& point);
    void ContinueGround(const engine::Vector3& planePoint, const engine::Vector2& screenPosition);
    void ContinueEyedropper(const engine::Vector2& screenPosition);
    void ContinueDrawObject(const engine::Vector2& screenPosition);
    void Push(ActionStack::ActionPtr action) { actionStack_.PushAction(std::move(action)); }
    // A dropped redo step that would show an undone new shape again: its hidden shape can go.
    void ForgetRedoStep(const ActionStack::RedoStep& step);
    // Undoes one record through the part that made it; returns the record that redoes it, if any.
    ActionStack::ActionPtr ApplyUndo(const ActionStack::ActionPtr& action);
    // After finish or cancel: the free plane follows the camera again and gets back the visibility it had
    // when the action began.
    void EndAction();

    ::Creation* creation = nullptr;
    Tool selectedTool = Tool::DrawBlocks;
    Tool activeTool = Tool::None;
    ::ColorCode eyedropperPreviosColorCode = ::ColorCode::Clear;
    ActionStack actionStack_;
    bool activitySurfaceWasVisible = false;
    // The last press landed on a scene control: no action began, so its release leaves the planes to
    // the control.
    bool pressOnSceneGUI = false;
};
