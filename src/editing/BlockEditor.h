#pragma once
// The block tools of a creation: brush strokes, fill and extrude, move, copy and rotate, ground sculpting
// and object stamping, plus writing block lists back for undo and the block-keeping resize. It sits on
// the object of the main matrix ("Blocks"); the preview matrix is the sibling "Temporary Blocks".
//
// Every tool follows one protocol: Begin on press, Continue per drag step, Finish on release (returns the
// undo record) and Cancel (puts back what the tool changed). Changes are recorded as the cells' prior
// contents in the order they were made; writing such a list back in order restores the grid.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/ActionStack.h"
#include "editing/ChestObject.h"
#include "editing/Shape.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "model/Axis.h"
#include "model/Block.h"
#include "model/ColorCode.h"
#include "model/Vector3i.h"

class BlockMatrix;

class BlockEditor : public engine::Component {
  public:
    using BlockList = std::vector<PositionBlock>;
    // Name of the preview matrix's object, a sibling of this one.
    static constexpr const char* kTemporaryBlocksName = "Temporary Blocks";
    // Roundness of the sphere brush.
    static constexpr float kBrushRoundness = 0.75f;
    // Brushes wider than this are taken at this radius: the panel offers 1 to 7, and a template grows
    // with the cube of its radius.
    static constexpr int kMaxBrushRadius = 32;
    // The largest build size the resize accepts (16 chunks along each axis).
    static constexpr int kMaxBuildSize = 256;

    void Awake() override;
    void Start() override;

    // ---- Core ----
    ::BlockMatrix* BlockMatrix() const { return blockMatrix; }
    ::BlockMatrix* TemporaryBlockMatrix() const { return temporaryBlockMatrix; }
    int Size() const;
    // Sets the size of both matrices; they lose their cells.
    void SetSize(int value);
    // Empties the main matrix.
    void Clear();
    // Writes each entry's kind at its position in list order (later entries win; outside is ignored).
    void LoadBlocks(const std::optional<BlockList>& blocks);
    void LoadBlocks(std::span<const PositionBlock> blocks);
    // Kind of the main matrix cell under a world point; Clear for empty or outside cells.
    ::ColorCode PickColor(const engine::Vector3& position) const;
    // Every non-empty cell, x outermost, then y, then z.
    BlockList GetActiveBlocks() const;
    // Centre of the empty cell in front of the hit face (away false) or of the hit block (away true).
    static engine::Vector3 GetBlockCenterFromHit(const engine::RaycastHit& hit, bool away);
    // Cell centre in the creation's space (no rotation applied).
    engine::Vector3 GetBlockCenterFromCoordinates(const Vector3i& coordinates) const;
    // The cell of a point in the creation's space, rounding down.
    Vector3i GetBlockCoordinatesFromPoint(const engine::Vector3& point) const;

    // The Java Edition structure file of the blocks in the temporary cache folder, named after `name`;
    // returns its path. Throws formats::FormatError for a creation without blocks.
    std::string ExportToNBT(const std::optional<std::string>& name) const;

    // Changes the build size keeping the blocks centred in x and z; the blocks that fall outside are
    // recorded at their old positions. Returns the record, or nullptr (and changes nothing) when the size
    // is unchanged or outside 1..kMaxBuildSize.
    ActionStack::ActionPtr ChangeSizeAndKeepBlocks(int size);
    // Reverses a record of this editor (resize back, then the blocks written back). Returns the record
    // that undoes this undo, for redo: the cells as they were before it, or the resize's own record.
    ActionStack::ActionPtr UndoAction(const ActionStack::Action& action);

    // ---- Brush strokes ----
    void BeginLine(const engine::Vector3& position, int radius, ::ColorCode colorCode, ::Shape shape);
    void ContinueLine(const engine::Vector3& position, int radius, ::ColorCode colorCode, ::Shape shape);
    ActionStack::ActionPtr FinishLine();
    void CancelLine();
    void BeginErase(const engine::Vector3& position, int radius, ::Shape shape);
    void ContinueErase(const engine::Vector3& positionB, int radius, ::Shape shape);
    ActionStack::ActionPtr FinishErase() { return FinishLine(); }
    void CancelErase() { CancelLine(); }
    void BeginPaint(const engine::Vector3& position, int radius, ::ColorCode colorCode, ::Shape shape);
    void ContinuePaint(const engine::Vector3& positionA, const engine::Vector3& positionB, int radius,
                       ::ColorCode colorCode, ::Shape shape);
    ActionStack::ActionPtr FinishPaint();
    void CancelPaint() { CancelLine(); }
    // One dab of the sphere or cube brush around the cell of `position`.
    void DrawSphere(const engine::Vector3& position, int radius, ::ColorCode colorCode,
                    bool ignoreInactiveBlocks);
    void DrawCube(const engine::Vector3& position, int radius, ::ColorCode colorCode,
                  bool ignoreInactiveBlocks);
    void GenerateTemplates(int radius, float roundness);
    void GenerateDiscTemplate(int radius);

    // ---- Fill and extrude ----
    BlockList GetConnectingBlocks(const Vector3i& position, bool requireSameColor, int minY) const;
    BlockList GetConnectingBlocksAlongPlane(const Vector3i& position, SignedAxis signedAxis,
                                            bool includeDiagonalConnections) const;
    void BeginFill(const engine::Vector3& position, ::ColorCode colorCode);
    ActionStack::ActionPtr FinishFill();
    void CancelFill() { CancelLine(); }
    void BeginExtrude(const engine::Vector3& origin, SignedAxis axis);
    void ContinueExtrude(const engine::Vector3& target);
    ActionStack::ActionPtr FinishExtrude();
    void CancelExtrude();

    // ---- Move, copy and rotate ----
    void BeginMove(const engine::Vector3& origin, int minY);
    void ContinueMove(const engine::Vector3& position);
    ActionStack::ActionPtr FinishMove();
    void CancelMove();
    void BeginCopy(const engine::Vector3& origin, int minY);
    void ContinueCopy(const engine::Vector3& position) { ContinueMove(position); }
    ActionStack::ActionPtr FinishCopy();
    void CancelCopy();
    void BeginRotate(const engine::Vector3& origin, const engine::Vector2& screenPosition, int minY);
    // `deltaPosition` is the pointer's movement in pixels since the previous drag step.
    void ContinueRotate(const engine::Vector3& deltaPosition);
    ActionStack::ActionPtr FinishRotate();
    void CancelRotate();

    // ---- Ground sculpting ----
    void BeginGround(const engine::Vector3& position, int radius, ::ColorCode colorCode, bool erase);
    void ContinueGround(const engine::Vector3& position, int radius, ::ColorCode colorCode, bool erase) {
        DrawGround(position, radius, colorCode, erase);
    }
    // Raises (or, erasing, lowers) every column under the disc by one block.
    void DrawGround(const engine::Vector3& position, int radius, ::ColorCode colorCode, bool erase);
    ActionStack::ActionPtr FinishGround();
    void BeginGroundErase(const engine::Vector3& position, int radius);
    void ContinueGroundErase(const engine::Vector3& position, int radius);

    // ---- Object stamping ----
    void BeginDrawObject(const engine::Vector3& position, ChestObject obj, std::string_view filepath);
    void ContinueDrawObject(const engine::Vector3& position);
    ActionStack::ActionPtr FinishDrawObject();
    void CancelDrawObject();
    // Reads the model in the asset folder `filePath`; on failure the previous model stays. Returns
    // whether it was read.
    bool LoadObjectFromFile(std::string_view filePath, ChestObject obj);
    // Adds the loaded model to the selection, centred on the cell of `position` and turned to face the
    // main camera.
    void LoadObjectSelection(const engine::Vector3& position);
    // Yaw in degrees that turns +z onto an axis direction: +z 0, -z 180, +x 90, -x -90, else 0.
    static float closestAxisToRotationVector(const engine::Vector3& vector);
    static void ReplaceBlocks(::ColorCode oldColor, ::ColorCode newColor, BlockList& blocks);

    // ---- State, for the editor and for inspection ----
    const std::optional<BlockList>& modifiedBlocks() const { return modifiedBlocks_; }
    bool floating() const { return floating_; }
    int activeObject() const { return activeObject_; }
    const Vector3i& objectSize() const { return objectSize_; }
    const std::vector<Vector3i>& templateSphere() const { return templateSphere_; }
    const std::vector<Vector3i>& templateDisc() const { return templateDisc_; }

  private:
    // Applies brush offsets around the cell of `position`, recording each change.
    void ApplyTemplate(const engine::Vector3& position, std::span<const Vector3i> offsets,
                       ::ColorCode colorCode, bool ignoreInactiveBlocks);
    // Records the cell's current kind in `record`, then writes `colorCode` there.
    void WriteRecorded(const Vector3i& cell, ::ColorCode colorCode, BlockList& record);
    // Writes each selected block at its position plus `offset` (or where `place` puts it), recording the
    // prior contents.
    BlockList PutDown(const BlockList& selection, const Vector3i& offset);
    void LiftIntoPreview(const BlockList& selection, bool clearSource);
    ActionStack::ActionPtr TakeRecord();
    float ScreenWidth() const;

    ::BlockMatrix* blockMatrix = nullptr;
    ::BlockMatrix* temporaryBlockMatrix = nullptr;
    std::optional<BlockList> modifiedBlocks_;
    std::vector<Vector3i> templateSphere_;
    std::vector<Vector3i> templateDisc_;
    int templateRadius_ = -1;
    int templateDiscRadius_ = -1;
    float templateRoundness_ = 0.0f;
    bool floating_ = false;

    Vector3i moveCopyStartPosition;
    std::optional<BlockList> moveCopySelection;
    Vector3i rotateCenter;
    std::optional<BlockList> rotateSelection;
    engine::Vector3 rotateDeltaScreenPosition{0.0f};

    SignedAxis extrusionSignedAxis = SignedAxis::PosX;
    Axis extrusionAxis = Axis::X;
    int extrusionOrigin = 0;
    std::optional<BlockList> extrusionSelectedBlocks;
    std::vector<std::optional<BlockList>> extrusionOverwrittenBlocks;
    std::optional<std::vector<bool>> extrusionAffectedIndices;

    Vector3i drawObjectStartDeltaPosition;
    std::optional<BlockList> drawObjectSelection;
    std::optional<BlockList> objectBlocks;
    Vector3i objectSize_;
    int activeObject_ = -1;
};
