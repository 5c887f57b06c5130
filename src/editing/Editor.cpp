/*
 * Turns a pointer press, its drags and its release into edits of blocks and freeform shapes.
 * BeginAction decides what the press landed on, and one of the BeginOn methods starts the matching
 * edit and records it in activeTool. Drags, release and cancel follow activeTool rather than
 * selectedTool, so an edit ends with the tool that began it even if the selection changes
 * meanwhile. The free plane is shared by all these steps: a press may place it, drags are
 * projected onto it, and EndAction puts its visibility back. Each press should be closed by one
 * FinishAction or CancelAction.
 */
#include "editing/Editor.h"

#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaceLayers.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "editing/ChestObject.h"
#include "editing/Creation.h"
#include "editing/FreeformTools.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "model/Geometry.h"
#include "model/Showcase.h"

namespace {

bool IsOneOf(Editor::Tool tool, std::initializer_list<Editor::Tool> tools) {
    for (Editor::Tool t : tools)
        if (t == tool) return true;
    return false;
}
}  // namespace

void Editor::Awake() {
    creation = GetComponent<::Creation>();
    SelectedColorCode = ::ColorCode::Stone;
    // The handler keeps a raw pointer to this editor, so it must not be called after the editor is
    // gone or has moved in memory.
    actionStack_.SetRedoDroppedHandler([this](const ActionStack::RedoStep& step) { ForgetRedoStep(step); });
}

void Editor::Start() {
    // Scene code may set the references, or leave them to be found below the creation.
    if (!creation) creation = GetComponent<::Creation>();
    // The child with the main matrix's name is tried first, so that a BlockEditor elsewhere below
    // this object is taken only when that child is missing or carries none.
    if (!blockEditor)
        if (engine::Transform* blocks = transform().Find(::Showcase::kMainMatrixName))
            blockEditor = blocks->gameObject().GetComponent<::BlockEditor>();
    if (!blockEditor) blockEditor = gameObject().GetComponentInChildren<::BlockEditor>();
    if (!activitySurfaces) activitySurfaces = gameObject().GetComponentInChildren<::ActivitySurfaces>();
    // The freeform tools live on the child "Freeform"; any component there that implements them will do.
    if (!freeformEditor)
        if (engine::Transform* freeform = transform().Find("Freeform"))
            freeformEditor = freeform->gameObject().GetComponent<FreeformTools>();
    FillSaveNameInputField();
}

ActivitySurface* Editor::FreeSurface() const {
    return activitySurfaces ? activitySurfaces->FreeSurface() : nullptr;
}

ActivitySurface* Editor::AxisSurfaceY() const {
    return activitySurfaces ? activitySurfaces->AxisSurfaceY() : nullptr;
}

::Showcase* Editor::FindShowcase() const {
    // The creation's own reference wins. The fallback covers an editor without a creation or a
    // creation whose reference is unset, and it searches the children again on each call because
    // the result is not stored.
    if (creation && creation->Showcase()) return creation->Showcase();
    return gameObject().GetComponentInChildren<::Showcase>();
}

void Editor::ShowSurface(ActivitySurface* surface) {
    // SetVisible fades in over the plane's fade time only when the plane was hidden.
    if (surface) surface->SetVisible(true);
}

void Editor::SetSelectedTool(Tool value) {
    selectedTool = value;
    // The draw, erase, paint, move and copy tools lock the free plane to right angles, while the
    // mountain tools release it. The remaining tools keep whatever setting was there before.
    if (ActivitySurface* free = FreeSurface()) {
        if (IsOneOf(value, {Tool::DrawBlocks, Tool::EraseBlocks, Tool::PaintBlocks, Tool::MoveBlocks,
                            Tool::CopyBlocks}))
            free->forceRightAngles = true;
        else if (IsOneOf(value, {Tool::MountainBuilder, Tool::MountainBreaker}))
            free->forceRightAngles = false;
    }
    // BeginAction uses the plane only while it is visible, so once the planes are hidden the next
    // press starts from what lies under the pointer, not from a plane left over from the previous
    // tool.
    if (activitySurfaces) activitySurfaces->HideSurfaces(nullptr);
}

// ---- Ray casts ----

bool Editor::OverSceneGUI(const engine::Vector2& screenPosition) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const auto hit = engine::Physics::Raycast(gameObject().scene(), camera->ScreenPointToRay(screenPosition));
    // The layer is tested on the returned hit instead of being passed as a mask, so an object of
    // another layer that is hit first makes this false even with a GUI object behind it.
    return hit && hit->gameObject().layer == engine::Layers::SceneGUI;
}

std::optional<engine::RaycastHit> Editor::Raycast(const engine::Vector2& screenPosition) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return Raycast(camera->ScreenPointToRay(screenPosition));
}

std::optional<engine::RaycastHit> Editor::Raycast(const engine::Ray& ray) const {
    // The mask admits shapes and blocks only. Scene GUI objects and objects on other layers are
    // therefore passed through, and callers tell the two kinds apart with IsBlockHit.
    return engine::Physics::Raycast(gameObject().scene(), ray, engine::Physics::kInfinity,
                                    engine::Layers::Mask(engine::Layers::Freeform, engine::Layers::Blocks));
}

bool Editor::IsBlockHit(const engine::RaycastHit& hit) {
    return hit.gameObject().layer == engine::Layers::Blocks;
}

// The showcase does this test itself, and blocks or shapes in front of the base are not
// considered. Callers therefore try Raycast first and come here only when it misses.
std::optional<engine::RaycastHit> Editor::RaycastShowcaseBase(const engine::Vector2& screenPosition) const {
    const engine::Camera* camera = engine::Camera::main();
    const ::Showcase* showcase = FindShowcase();
    if (!camera || !showcase) return std::nullopt;
    return showcase->Raycast(camera->ScreenPointToRay(screenPosition));
}

engine::Vector3 Editor::BlockCenter(const engine::RaycastHit& hit, bool away) const {
    // With `away` true the result is the centre of the block that was hit; with false it is the
    // centre of the cell in front of the hit face, where a new block would go.
    return ::BlockEditor::GetBlockCenterFromHit(hit, away);
}

int Editor::MinYForSelection() const {
    // With the horizontal plane shown, only blocks at or above it are picked up.
    const ActivitySurface* y = AxisSurfaceY();
    return y && y->Visible() ? y->IndexPosition().y : 0;
}

// ---- Press ----

bool Editor::BeginAction(const engine::Vector2& screenPosition) {
    pressOnSceneGUI = OverSceneGUI(screenPosition);
    // A press on a GUI object counts as handled but starts no tool. activeTool stays None, so the
    // drags that follow do nothing, and the flag makes EndAction leave the free plane's visibility
    // alone.
    if (pressOnSceneGUI) return true;
    ActivitySurface* free = FreeSurface();
    // Remembered before any tool shows the plane, because EndAction restores this value when the
    // action ends.
    activitySurfaceWasVisible = free && free->Visible();

    if (!activitySurfaceWasVisible) {
        if (const auto hit = Raycast(screenPosition)) {
            BeginOnHit(*hit, screenPosition);
            return true;
        }
        const auto base = RaycastShowcaseBase(screenPosition);
        if (!base) return false;
        if (free) free->SetPosition(Utilities::InverseCreationRotation(base->point));
        // The press counts as handled even if the selected tool starts nothing on the base;
        // activeTool then stays None and the release only runs EndAction.
        BeginOnBase(*base);
        return true;
    }

    // While the free plane shows, the press is taken on the plane and no blocks or shapes are
    // looked for, so drawing can start in mid-air or behind existing blocks. `free` cannot be null
    // here, since activitySurfaceWasVisible is true only when it exists.
    const auto point = free->Raycast(screenPosition, true);
    if (!point) return false;
    BeginOnPlane(*point);
    return true;
}

void Editor::BeginOnHit(const engine::RaycastHit& hit, const engine::Vector2& screenPosition) {
    const bool block = IsBlockHit(hit);
    const engine::Vector3 inside = BlockCenter(hit, true);
    const engine::Vector3 front = BlockCenter(hit, false);
    ActivitySurface* free = FreeSurface();
    ::BlockEditor* be = blockEditor;
    FreeformTools* ff = freeformEditor;
    const Tool tool = selectedTool;

    // Later drags are projected onto this plane, so its position decides which layer they work in.
    // After a press on the top face of a block in layer 4, erasing, moving and copying use a plane
    // through layer 4, while drawing uses one through layer 5. The mountain tools take the exact
    // hit point because they are not tied to cell centres.
    if (free) {
        if (IsOneOf(tool, {Tool::EraseBlocks, Tool::MoveBlocks, Tool::CopyBlocks}))
            free->SetPosition(inside);
        else if (IsOneOf(tool, {Tool::MountainBuilder, Tool::MountainBreaker}))
            free->SetPosition(hit.point);
        else
            free->SetPosition(front);
    }
    // Set before the switch so that FillBlocks, which starts nothing on the press, is still known
    // at the release. On the base or on a visible plane a fill is never recorded, so it has to be
    // pressed on a block or shape.
    activeTool = tool;

    engine::GameObject* object = &hit.gameObject();
    switch (tool) {
        case Tool::None:
            break;
        case Tool::PolylineBrush:
            if (ff) ff->BeginNewShape(hit.point, PolylineBrushRadius, SelectedColorCode, PolylineShape);
            ShowSurface(free);
            break;
        case Tool::EraseShape:
            if (ff) ff->BeginEraseShape(object);
            break;
        case Tool::TranslateShape:
            if (ff) ff->BeginTranslateShape(object);
            break;
        case Tool::RotateShape:
            if (ff) ff->BeginRotateShape(object);
            break;
        case Tool::PaintShape:
            if (ff) ff->BeginPaintShape(object);
            break;
        case Tool::DrawBlocks:
            if (be)
                be->BeginLine(block ? front : hit.point, BlockBrushRadius, SelectedColorCode, SelectedShape);
            ShowSurface(free);
            break;
        case Tool::EraseBlocks:
            if (be)
                be->BeginLine(block ? inside : hit.point, BlockBrushRadius, ::ColorCode::Clear,
                              SelectedShape);
            ShowSurface(free);
            break;
        case Tool::PaintBlocks:
            if (be)
                be->BeginPaint(block ? inside : hit.point, BlockBrushRadius, SelectedColorCode,
                               SelectedShape);
            break;
        case Tool::MountainBuilder:
        case Tool::MountainBreaker: {
            const bool erase = tool == Tool::MountainBreaker;
            // Selecting the tool has already released the right-angle lock, but FinishAction sets
            // it again after every mountain stroke, so each new press has to release it once more.
            if (free) free->forceRightAngles = false;
            if (be)
                be->BeginGround(hit.point, BlockBrushRadius, erase ? ::ColorCode::Clear : SelectedColorCode,
                                erase);
            break;
        }
        case Tool::ExtrudeBlocks:
            if (!block) break;
            // The hit normal is reduced to the nearest of the signed axes, which gives the
            // direction the face is pulled in.
            if (be) be->BeginExtrude(inside, Utilities::GetClosestSignedAxis(hit.normal));
            if (free) {
                // The plane is laid along the face normal, so that dragging on it can express a
                // distance outwards from the face. It must not turn with the camera during the
                // drag; EndAction switches followCamera back on.
                free->followCamera = false;
                free->PlaceAlongAxis(hit.point, hit.point + hit.normal);
            }
            break;
        case Tool::FillBlocks:
            break;  // the fill runs on release
        case Tool::MoveBlocks:
            if (block && be) be->BeginMove(inside, MinYForSelection());
            break;
        case Tool::CopyBlocks:
            if (block && be) be->BeginCopy(inside, MinYForSelection());
            break;
        case Tool::RotateBlocks:
            if (block && be) be->BeginRotate(inside, screenPosition, MinYForSelection());
            break;
        case Tool::Eyedropper:
            // Kept for CancelAction, which puts this colour back. An empty cell or a shape under
            // the pointer leaves the selection unchanged.
            eyedropperPreviosColorCode = SelectedColorCode;
            if (block && be) {
                const ::ColorCode code = be->PickColor(inside);
                if (code != ::ColorCode::Clear) SelectedColorCode = code;
            }
            break;
        case Tool::DrawObject:
            if (be)
                be->BeginDrawObject(block ? front : hit.point, static_cast<ChestObject>(SelectedObject),
                                    objectPath);
            break;
    }
}

void Editor::BeginOnBase(const engine::RaycastHit& baseHit) {
    const engine::Vector3& point = baseHit.point;
    ActivitySurface* free = FreeSurface();
    ::BlockEditor* be = blockEditor;
    // Tools that need an existing block or shape have no case here. They leave through the default
    // before activeTool is set, so the drag and release that follow have no tool to act for.
    switch (selectedTool) {
        case Tool::PolylineBrush:
            if (freeformEditor)
                freeformEditor->BeginNewShape(point, PolylineBrushRadius, SelectedColorCode, PolylineShape);
            ShowSurface(free);
            break;
        case Tool::DrawBlocks:
            if (be) be->BeginLine(point, BlockBrushRadius, SelectedColorCode, SelectedShape);
            ShowSurface(free);
            break;
        case Tool::MountainBuilder:
        case Tool::MountainBreaker: {
            const bool erase = selectedTool == Tool::MountainBreaker;
            if (free) free->forceRightAngles = false;
            if (be)
                be->BeginGround(point, BlockBrushRadius, erase ? ::ColorCode::Clear : SelectedColorCode,
                                erase);
            break;
        }
        case Tool::Eyedropper: {
            eyedropperPreviosColorCode = SelectedColorCode;
            const ::Showcase* showcase = FindShowcase();
            SelectedColorCode = showcase ? showcase->GroundColor() : ::ColorCode::GrassBlock;
            break;
        }
        case Tool::DrawObject:
            if (be) be->BeginDrawObject(point, static_cast<ChestObject>(SelectedObject), objectPath);
            break;
        default:
            return;  // the other tools start nothing on the base
    }
    activeTool = selectedTool;
}

void Editor::BeginOnPlane(const engine::Vector3& point) {
    ::BlockEditor* be = blockEditor;
    // The plane is already visible, so unlike the other two ways to begin, no case needs to show
    // it. Points are passed on as they lie on the plane, without being moved to a cell centre. The
    // mountain tools are not offered here and start nothing.
    switch (selectedTool) {
        case Tool::PolylineBrush:
            if (freeformEditor)
                freeformEditor->BeginNewShape(point, PolylineBrushRadius, SelectedColorCode, PolylineShape);
            break;
        case Tool::DrawBlocks:
            if (be) be->BeginLine(point, BlockBrushRadius, SelectedColorCode, SelectedShape);
            break;
        case Tool::EraseBlocks:
            if (be) be->BeginLine(point, BlockBrushRadius, ::ColorCode::Clear, SelectedShape);
            break;
        case Tool::PaintBlocks:
            if (be) be->BeginPaint(point, BlockBrushRadius, SelectedColorCode, SelectedShape);
            break;
        case Tool::DrawObject:
            if (be) be->BeginDrawObject(point, static_cast<ChestObject>(SelectedObject), objectPath);
            break;
        default:
            return;  // the other tools need a block or a shape under the pointer
    }
    activeTool = selectedTool;
}

// ---- Drag ----

void Editor::ContinueAction(const engine::Vector2& screenPositionA, const engine::Vector2& screenPositionB) {
    if (activeTool == Tool::None) return;
    ActivitySurface* free = FreeSurface();
    if (!free) return;
    const auto pA = free->Raycast(screenPositionA, false);
    const auto pB = free->Raycast(screenPositionB, false);
    // A drag step counts only if both pointer positions meet the free plane; otherwise it is
    // dropped and the edit waits for the next one. This holds even for tools that then use just
    // the screen position, such as the eyedropper, so no drag works without a free plane.
    if (!pA || !pB) return;
    ::BlockEditor* be = blockEditor;
    FreeformTools* ff = freeformEditor;

    switch (activeTool) {
        case Tool::PolylineBrush:
            if (ff) ff->ContinueNewShape(*pA, *pB, PolylineBrushRadius);
            break;
        case Tool::EraseShape:
            if (ff) ff->ContinueEraseShape(screenPositionB);
            break;
        case Tool::PaintShape:
            if (ff) ff->ContinuePaintShape(screenPositionB);
            break;
        case Tool::TranslateShape:
            // Only the movement within the plane is passed: going from (1, 0, 2) to (3, 0, 2)
            // gives (2, 0, 0), wherever on the shape the drag began.
            if (ff) ff->ContinueTranslateShape(*pB - *pA);
            break;
        case Tool::RotateShape:
            if (ff) ff->ContinueRotateShape(*pA, *pB);
            break;
        case Tool::DrawBlocks:
            if (be) be->ContinueLine(*pB, BlockBrushRadius, SelectedColorCode, SelectedShape);
            break;
        case Tool::EraseBlocks:
            if (be) be->ContinueLine(*pB, BlockBrushRadius, ::ColorCode::Clear, SelectedShape);
            break;
        case Tool::PaintBlocks:
            // Painting needs a block that exists, so the pointer is cast into the scene again
            // instead of using the plane point. Dragging over a shape or over empty space paints
            // nothing.
            if (const auto hit = Raycast(screenPositionB); hit && be && IsBlockHit(*hit)) {
                const engine::Vector3 c = BlockCenter(*hit, true);
                be->ContinuePaint(c, c, BlockBrushRadius, SelectedColorCode, SelectedShape);
            }
            break;
        case Tool::MountainBuilder:
        case Tool::MountainBreaker:
            ContinueGround(*pB, screenPositionB);
            break;
        case Tool::ExtrudeBlocks:
            if (be) be->ContinueExtrude(*pB);
            break;
        case Tool::MoveBlocks:
            if (be) be->ContinueMove(*pB);
            break;
        case Tool::CopyBlocks:
            if (be) be->ContinueCopy(*pB);
            break;
        case Tool::RotateBlocks:
            // Rotation is driven by the pointer's movement in pixels, with z set to 0, not by the
            // points on the plane.
            if (be) be->ContinueRotate(engine::Vector3(screenPositionB - screenPositionA, 0.0f));
            break;
        case Tool::Eyedropper:
            ContinueEyedropper(screenPositionB);
            break;
        case Tool::DrawObject:
            ContinueDrawObject(screenPositionB);
            break;
        default:
            break;
    }
}

void Editor::ContinueGround(const engine::Vector3& planePoint, const engine::Vector2& screenPosition) {
    // Both tool fields matter here: if another tool is selected during the stroke, further drags
    // add no ground, while activeTool still decides between raising and removing.
    if (!IsOneOf(selectedTool, {Tool::MountainBuilder, Tool::MountainBreaker}) || !blockEditor) return;
    engine::Vector3 position = planePoint;
    // Under the build cube the free plane points nowhere useful: use the floor of the cube instead.
    if (position.y < -1.0f)
        if (ActivitySurface* floor = AxisSurfaceY()) {
            // A plane point at y = -3, for example, is replaced by the point where the pointer's
            // ray meets the horizontal plane at y = -1, while one at y = -0.5 is kept. If the ray
            // misses the floor as well, the original point stays. The horizontal plane is not
            // moved back afterwards.
            floor->SetPosition(engine::Vector3(0.0f, -1.0f, 0.0f));
            if (const auto p = floor->Raycast(screenPosition, false)) position = *p;
        }
    if (activeTool == Tool::MountainBuilder)
        blockEditor->DrawGround(position, BlockBrushRadius, SelectedColorCode, false);
    else
        blockEditor->DrawGround(position, BlockBrushRadius, ::ColorCode::Clear, true);
}

void Editor::ContinueEyedropper(const engine::Vector2& screenPosition) {
    ::ColorCode code;
    // A shape under the pointer stops the search, so the ground colour is picked only when neither
    // a block nor a shape is in the way. The selection changes live during the drag.
    if (const auto hit = Raycast(screenPosition)) {
        if (!IsBlockHit(*hit) || !blockEditor) return;
        code = blockEditor->PickColor(BlockCenter(*hit, true));
        if (code == ::ColorCode::Clear) return;
    } else {
        if (!RaycastShowcaseBase(screenPosition)) return;
        const ::Showcase* showcase = FindShowcase();
        code = showcase ? showcase->GroundColor() : ::ColorCode::GrassBlock;
    }
    SelectedColorCode = code;
}

void Editor::ContinueDrawObject(const engine::Vector2& screenPosition) {
    if (!blockEditor) return;
    engine::Vector3 position;
    // On a block the object goes into the cell in front of the hit face, on the base to the hit
    // point itself. Over a shape or over nothing no new position is sent.
    if (const auto hit = Raycast(screenPosition)) {
        if (!IsBlockHit(*hit)) return;
        position = BlockCenter(*hit, false);
    } else if (const auto base = RaycastShowcaseBase(screenPosition)) {
        position = base->point;
    } else {
        return;
    }
    blockEditor->ContinueDrawObject(position);
}

// ---- Release and cancel ----

void Editor::FinishAction(const engine::Vector2& screenPosition) {
    ::BlockEditor* be = blockEditor;
    FreeformTools* ff = freeformEditor;
    switch (activeTool) {
        case Tool::PolylineBrush:
            if (ff) Push(ff->FinishNewShape());
            break;
        case Tool::EraseShape:
        case Tool::PaintShape:
            // Which object is erased or painted depends on what lies under the pointer at the
            // release, not at the press. A release over nothing ends the action without pushing a
            // step.
            if (const auto hit = Raycast(screenPosition); hit && ff)
                Push(activeTool == Tool::EraseShape ? ff->FinishEraseShape(&hit->gameObject())
                                                    : ff->FinishPaintShape(&hit->gameObject()));
            break;
        case Tool::TranslateShape:
            if (ff) Push(ff->FinishTranslateShape());
            break;
        case Tool::RotateShape:
            if (ff) Push(ff->FinishRotateShape());
            break;
        case Tool::DrawBlocks:
        case Tool::EraseBlocks:
            if (be) Push(be->FinishLine());
            break;
        case Tool::PaintBlocks:
            if (be) Push(be->FinishPaint());
            break;
        case Tool::MountainBuilder:
        case Tool::MountainBreaker:
            if (be) Push(be->FinishGround());
            // Restores the lock that the press released, so that other tools find the plane at
            // right angles again.
            if (ActivitySurface* free = FreeSurface()) free->forceRightAngles = true;
            break;
        case Tool::ExtrudeBlocks:
            if (be) Push(be->FinishExtrude());
            break;
        case Tool::FillBlocks:
            // The whole fill happens here, with the block under the pointer and the colour
            // selected at the release. Sliding from one block to another before letting go fills
            // from the second.
            if (const auto hit = Raycast(screenPosition); hit && be && IsBlockHit(*hit)) {
                be->BeginFill(BlockCenter(*hit, true), SelectedColorCode);
                Push(be->FinishFill());
            }
            break;
        case Tool::MoveBlocks:
            if (be) Push(be->FinishMove());
            break;
        case Tool::CopyBlocks:
            if (be) Push(be->FinishCopy());
            break;
        case Tool::RotateBlocks:
            if (be) Push(be->FinishRotate());
            break;
        case Tool::DrawObject:
            if (be) Push(be->FinishDrawObject());
            break;
        case Tool::Eyedropper:
        case Tool::None:
            break;
    }
    // Comes last because it resets activeTool, which the switch above depends on.
    EndAction();
}

void Editor::CancelAction() {
    ::BlockEditor* be = blockEditor;
    switch (activeTool) {
        case Tool::PolylineBrush:
            if (freeformEditor) freeformEditor->CancelNewShape();
            break;
        case Tool::DrawBlocks:
        case Tool::EraseBlocks:
        case Tool::PaintBlocks:
        case Tool::MountainBuilder:
        case Tool::MountainBreaker:
        case Tool::FillBlocks:
            // Line, paint and ground strokes have their own Begin and Finish calls but are all
            // dropped through this one.
            if (be) be->CancelLine();
            break;
        case Tool::ExtrudeBlocks:
            if (be) be->CancelExtrude();
            break;
        case Tool::MoveBlocks:
            if (be) be->CancelMove();
            break;
        case Tool::CopyBlocks:
            if (be) be->CancelCopy();
            break;
        case Tool::RotateBlocks:
            if (be) be->CancelRotate();
            break;
        case Tool::Eyedropper:
            SelectedColorCode = eyedropperPreviosColorCode;
            break;
        case Tool::DrawObject:
            if (be) be->CancelDrawObject();
            break;
        default:
            break;  // cancelling a shape edit leaves the shape where the drag left it
    }
    EndAction();
}

void Editor::EndAction() {
    if (ActivitySurface* free = FreeSurface()) {
        free->followCamera = true;
        // Hides the plane if it was shown just for this action and keeps it if it was visible
        // before. After a press on a GUI object activitySurfaceWasVisible still dates from an
        // earlier press, so it must not be applied.
        if (!pressOnSceneGUI) free->SetVisible(activitySurfaceWasVisible);
    }
    activeTool = Tool::None;
    pressOnSceneGUI = false;
}

// ---- Planes, undo, clearing ----

void Editor::SetActivitySurfaceDepth(float sliderValue) {
    const int size = blockEditor ? blockEditor->Size() : 0;
    // Without a block editor the size counts as 0, and there is no layer to place a plane in.
    if (size < 1) return;
    // Moving and copying are limited from below by the horizontal plane, which MinYForSelection
    // reads while it is visible, so for these tools the slider sets that plane instead of the free
    // one.
    ActivitySurface* plane =
        IsOneOf(selectedTool, {Tool::MoveBlocks, Tool::CopyBlocks}) ? AxisSurfaceY() : FreeSurface();
    if (!plane) return;
    const int index = ActivitySurfaceLayers::LayerIndex(sliderValue, size);
    plane->SetDepth(-ActivitySurfaceLayers::LayerCenter(index, size));
    ShowSurface(plane);
}

void Editor::ToggleActivitySurfaceForceRightAngles() {
    if (ActivitySurface* free = FreeSurface()) free->forceRightAngles = !free->forceRightAngles;
}

void Editor::Clear() {
    if (freeformEditor) freeformEditor->Clear();
    if (blockEditor) blockEditor->Clear();
    // The recorded steps describe shapes and blocks that are now gone, so undoing them after the
    // clear would make no sense.
    actionStack_.ClearStack();
}

std::vector<engine::GameObject*> Editor::GetObjectsForExport() const {
    std::vector<engine::GameObject*> objects;
    // Looks at direct children only, and a missing parent adds nothing. The layer test keeps out
    // helper objects placed under the same parent. The result holds shapes first, then blocks, as
    // plain pointers that stay valid only while those objects exist.
    auto childrenOnLayer = [&](const char* parentName, int layer) {
        const engine::Transform* parent = transform().Find(parentName);
        if (!parent) return;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject& child = parent->GetChild(i).gameObject();
            if (child.layer == layer && child.activeSelf() && !child.destroyed()) objects.push_back(&child);
        }
    };
    childrenOnLayer("Freeform", engine::Layers::Freeform);
    childrenOnLayer("Blocks", engine::Layers::Blocks);
    return objects;
}
