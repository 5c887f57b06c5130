#pragma once
// The editing state of one creation (selected tool, kind, brush, undo history, working planes) and the
// dispatch that turns the pointer's press, drag, release and cancel into calls on the block tools and the
// freeform shape tools. It sits on the creation's root object beside the Creation.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/ActionStack.h"
#include "editing/Shape.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "model/ColorCode.h"
#include "model/FreeformShapeData.h"
#include "storage/Database.h"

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

    // ---- The open creation as a document ----
    // Scene names the document operations look at (the menu saves copies, the editor renders previews).
    static constexpr const char* kMenuSceneName = "Menu";
    static constexpr const char* kEditorSceneName = "Editor";
    // Build size of a new creation.
    static constexpr int kNewBuildSize = 16;

    std::optional<std::string> LocalStorageID;  // the open creation's folder; none until it is saved
    Database::MetaData MetaData;                // its name and description
    bool LoadScene = false;                     // leave for the menu on the next frame
    // Controls of the editor panel, set in scene data; the input-field rules switch them on and off.
    engine::GameObject* SaveButton = nullptr;
    engine::GameObject* SaveButtonNoQuit = nullptr;
    engine::GameObject* SaveAsButtonNoQuit = nullptr;
    engine::GameObject* ChangeNameButton = nullptr;
    engine::GameObject* SaveButtonExport = nullptr;
    engine::GameObject* SaveAsButtonExport = nullptr;

    // Opens a creation: the editor is cleared first, then the creation file of the storage ID (or, with
    // absolutePath, of the folder at that path) fills it with its build size, blocks (only those inside
    // the build volume) and tubes, and its metadata file gives the name. An empty ID starts a new
    // creation of kNewBuildSize, keeping the metadata. Loading leaves an empty undo history and an
    // unchanged document. Returns false, with the editor empty and its size kept, when there is no
    // creation file; throws formats::FormatError (the file named) for one that cannot be read or whose
    // build size is not 1 to BlockEditor::kMaxBuildSize, and formats::IOError when it cannot be read.
    // By value: the ID may be LocalStorageID itself, which loading resets.
    bool Load(std::string storageID, bool absolutePath);
    // Saves into the creation store: preview, metadata and creation file. A creation without a folder, or
    // saveAs, gets a fresh one; a plain save moves the creation to a fresh ID (the current time). The
    // three files are written in a staging folder that is moved into place only when complete, so a
    // failure (thrown as formats::IOError or formats::FormatError) leaves every saved folder as it was,
    // LocalStorageID unchanged and the document still changed.
    void Save(bool saveAs);
    // True when the newest undo record is not the one on top at the last save or load, or the creation
    // was renamed since then (a rename is no undo step, but leaving after one must not lose it).
    bool CheckChangesMade() const { return actionStack_.ModifiedSinceLastSave() || renamedSinceLastSave_; }
    // A new name (one that differs from the current) counts as a change until the next save or load.
    void ChangeName(const std::string& name);
    // ChangeName with the text of the input field on the object of that name.
    void ChangeNameByInputField(std::string_view inputField);
    // ChangeNameButton is active exactly when "ChangeNameInputField" holds a new, non-empty name.
    void ChangeNameInputFieldChanged();
    // The save buttons follow the name typed: a new name shows save and save-as, the current name only
    // save, an empty field neither. quit: "SaveNameInputField" with SaveButton, else the field tagged
    // "InputFieldSaveNoQuit" with SaveButtonNoQuit; save-as is SaveAsButtonNoQuit in both.
    void SaveInputFieldChanged(bool quit);
    // The same rule for the field tagged "InputFieldExport" with SaveButtonExport and SaveAsButtonExport.
    void SaveExportInputFieldChanged();
    // The block-keeping resize as one undo step; the current size pushes nothing.
    void ChangeBuildSize(int size);
    // Shows "LoadingPanel" at once and asks for the menu; the next frame starts LoadNewScene.
    void LoadMenuScene();
    // A routine that loads the menu scene asynchronously in place of this one, checking once a frame
    // until the load is done.
    engine::Routine LoadNewScene();

    // ---- Exports of the open creation ----
    // Into the temporary cache folder, named after the creation; each returns the file's path.
    // farrowby: the print mesh (closed solids built from the cells and tubes), turned for the print
    // service; otherwise the displayed meshes.
    std::string ExportSTL(bool farrowby);
    void ExportSTLNoReturn() { ExportSTL(false); }
    std::string ExportOBJ();
    void ExportOBJNoReturn() { ExportOBJ(); }
    std::string ExportPLY();
    std::string ExportMCFunction();
    // Packs the creation folder at `filepath` into a creation package named after `filename`; empty
    // when packing failed (the reason is logged).
    std::optional<std::string> ExportMCBXM(const std::string& filepath, const std::string& filename);
    // The structure file (or a large creation's tiles), copied into every Java Edition world of the
    // desktop user `user`; returns the copies made and the worlds left out. Without a name only logs
    // "No metaData name.".
    Database::WorldCopies ExportToStructuresFolder(const std::string& user);
    // One binary STL per block kind in use (blocks and tubes of that kind), "<Kind>.stl" in the cache's
    // "temp" folder, which is emptied first. The creation is left exactly as it was, also on failure.
    // Returns the folder.
    std::string ExportMultiSTL();
    // The same exports into a file of the caller's choice (the command line's -o).
    void ExportSTLTo(const std::filesystem::path& path, bool farrowby) const;
    void ExportOBJTo(const std::filesystem::path& path) const;
    void ExportPLYTo(const std::filesystem::path& path) const;
    // The print mesh as a 3MF package with the block kinds' colours.
    void Export3MFTo(const std::filesystem::path& path) const;
    // The displayed meshes as binary glTF with the block atlas embedded.
    void ExportGLBTo(const std::filesystem::path& path) const;
    // The displayed meshes as OBJ, material library and atlas picture in one ZIP.
    void ExportTexturedOBJTo(const std::filesystem::path& path) const;
    // The function file, or for a creation past the command-chain limit the set of its parts, in the
    // folder named after the file. Returns what it wrote: the file, or the set's folder.
    std::filesystem::path ExportMCFunctionTo(const std::filesystem::path& path) const;
    // The structure file, or for a larger creation tiles of 48 cells and their guide, in the folder named
    // after the file. Returns what it wrote: the file, or the set's folder.
    std::filesystem::path ExportNBTTo(const std::filesystem::path& path) const;
    void ExportSchemTo(const std::filesystem::path& path) const;
    // The litematic's region is named after the file.
    void ExportLitematicTo(const std::filesystem::path& path) const;
    void ExportMcstructureTo(const std::filesystem::path& path) const;
    void ExportVoxTo(const std::filesystem::path& path) const;
    // The Java Edition world, named after the creation ("New Creation" without a name), with the picture
    // file `icon` as its icon when given.
    void ExportJavaWorldTo(const std::filesystem::path& path, const std::optional<std::string>& icon) const;

    void Awake() override;
    void Start() override;
    void Update() override;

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
    // In the editor scene the field "SaveNameInputField" starts with the creation's name.
    void FillSaveNameInputField() const;
    // In the editor scene, the label "EditorNameText" shows the name.
    void ShowName() const;
    void SetSaveButtons(std::string_view text, engine::GameObject* save, engine::GameObject* saveAs) const;
    // The preview of a save: a rendered picture in the editor scene, the old folder's otherwise.
    std::optional<std::string> RenderPreviewForSave() const;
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
    bool renamedSinceLastSave_ = false;
    bool activitySurfaceWasVisible = false;
    // The last press landed on a scene control: no action began, so its release leaves the planes to
    // the control.
    bool pressOnSceneGUI = false;
};
