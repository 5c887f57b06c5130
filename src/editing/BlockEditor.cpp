/*
 * Looks after the main block matrix and its preview: keeps their sizes equal, converts between
 * points and cells, writes block lists and reverses undo records. Resizing empties both matrices,
 * so a resize collects the blocks first, shifts them and writes them back. Undo reads the present
 * cells before overwriting them, and that reading becomes the redo record. Tools gather prior
 * contents through WriteRecorded and hand them over through TakeRecord.
 */
#include "editing/BlockEditor.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "export/java/StructureExport.h"
#include "model/BlockMatrix.h"
#include "model/Geometry.h"

namespace {
::BlockMatrix* FindTemporaryMatrix(const engine::Transform& self) {
    const engine::Transform* parent = self.parent();
    if (!parent) return nullptr;
    const engine::Transform* sibling = parent->Find(BlockEditor::kTemporaryBlocksName);
    return sibling ? sibling->gameObject().GetComponent<::BlockMatrix>() : nullptr;
}
}  // namespace

void BlockEditor::Awake() {
    blockMatrix = GetComponent<::BlockMatrix>();
    temporaryBlockMatrix = FindTemporaryMatrix(transform());
}

void BlockEditor::Start() {
    // Scene code may add the preview matrix after this component.
    if (!blockMatrix) blockMatrix = GetComponent<::BlockMatrix>();
    if (!temporaryBlockMatrix) temporaryBlockMatrix = FindTemporaryMatrix(transform());
    // Setting a size empties the matrix, so a preview that already matches is left alone.
    if (temporaryBlockMatrix && blockMatrix && temporaryBlockMatrix->Size() != blockMatrix->Size())
        temporaryBlockMatrix->SetSize(blockMatrix->Size());
}

int BlockEditor::Size() const {
    // Size 0 without a matrix also keeps the loops of GetActiveBlocks from running, which is why
    // they use the matrix unchecked.
    return blockMatrix ? blockMatrix->Size() : 0;
}

void BlockEditor::SetSize(int value) {
    if (blockMatrix) blockMatrix->SetSize(value);
    if (temporaryBlockMatrix) temporaryBlockMatrix->SetSize(value);
}

void BlockEditor::Clear() {
    if (blockMatrix) blockMatrix->Clear();
}

void BlockEditor::LoadBlocks(const std::optional<BlockList>& blocks) {
    if (blocks) LoadBlocks(std::span<const PositionBlock>(*blocks));
}

void BlockEditor::LoadBlocks(std::span<const PositionBlock> blocks) {
    if (!blockMatrix) return;
    // Nothing is recorded here; a caller that needs an undo record must read the old kinds
    // beforehand, as UndoAction does.
    for (const PositionBlock& block : blocks) blockMatrix->SetColorCode(block.Position(), block.ColorCode());
}

::ColorCode BlockEditor::PickColor(const engine::Vector3& position) const {
    if (!blockMatrix) return ::ColorCode::Clear;
    return blockMatrix->GetColorCode(blockMatrix->WorldToLocalPosition(position));
}

BlockEditor::BlockList BlockEditor::GetActiveBlocks() const {
    BlockList blocks;
    const int n = Size();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                const ::ColorCode code = blockMatrix->GetColorCode(x, y, z);
                if (code != ::ColorCode::Clear) blocks.emplace_back(code, x, y, z);
            }
    return blocks;
}

std::string BlockEditor::ExportToNBT(const std::optional<std::string>& name) const {
    const int n = Size();
    return ExporterImporter::ExportToNBT(ExporterImporter::kStructureAuthor, GetActiveBlocks(),
                                         Vector3i(n, n, n), name);
}

engine::Vector3 BlockEditor::GetBlockCenterFromHit(const engine::RaycastHit& hit, bool away) {
    // A chunk's local frame counts in cells of its matrix, so half a cell along the local normal leaves
    // the face for the cell in front of it or enters the hit block.
    const engine::Transform& t = hit.transform();
    engine::Vector3 local = t.InverseTransformPoint(hit.point);
    const engine::Vector3 normal = glm::normalize(t.InverseTransformDirection(hit.normal));
    // For a hit on a top face at local (3.2, 5, 7.6), away false moves y to 5.5 and gives the cell
    // centre (3.5, 5.5, 7.5); away true moves it to 4.5 and gives (3.5, 4.5, 7.5), the hit block.
    local += normal * (away ? -0.5f : 0.5f);
    local = glm::floor(local) + engine::Vector3(0.5f);
    return t.TransformPoint(local);
}

engine::Vector3 BlockEditor::GetBlockCenterFromCoordinates(const Vector3i& coordinates) const {
    const float size = static_cast<float>(Size());
    // With size 16, cell 0 has its centre at -0.9375 and cell 15 at 0.9375.
    return (engine::Vector3(coordinates) + engine::Vector3(0.5f)) * 2.0f / size - engine::Vector3(1.0f);
}

Vector3i BlockEditor::GetBlockCoordinatesFromPoint(const engine::Vector3& point) const {
    const float size = static_cast<float>(Size());
    // Rounding down keeps outside points outside: with size 16, -1.1 gives cell -1, where
    // truncation would give 0. The result is not clamped, so 1.0 gives 16.
    return Vector3i(glm::floor((point + engine::Vector3(1.0f)) * size / 2.0f));
}

ActionStack::ActionPtr BlockEditor::ChangeSizeAndKeepBlocks(int size) {
    const int current = Size();
    if (size == current || size < 1 || size > kMaxBuildSize || !blockMatrix) {
        if (size < 1 || size > kMaxBuildSize)
            engine::Log::Warning("Build size " + std::to_string(size) + " refused: it must be 1 to " +
                                 std::to_string(kMaxBuildSize));
        return nullptr;
    }
    // Growing from 16 to 32 shifts by 8, shrinking back by -8. Division truncates toward zero, so
    // an odd difference also shifts by opposite amounts both ways and undo lands on the same
    // cells. Height is not shifted, so blocks keep their distance from the floor.
    const int d = (size - current) / 2;
    // Must be read before SetSize, which empties the matrix.
    BlockList blocks = GetActiveBlocks();
    BlockList discarded;
    for (PositionBlock& block : blocks) {
        const Vector3i moved = block.Position() + Vector3i(d, 0, d);
        if (!Utilities::WithinBlockVolume(moved, size))
            discarded.emplace_back(block.ColorCode(), block.Position());
        // Blocks that fell outside stay in this list too; LoadBlocks has no effect for them. Going
        // from 32 to 16, a block at x = 5 moves to -3 and is recorded as discarded at 5.
        block.SetPosition(moved);
    }
    ActionStack::ActionPtr record = ActionStack::ChangeBuildSizeAction(current, std::move(discarded));
    SetSize(size);
    LoadBlocks(std::span<const PositionBlock>(blocks));
    return record;
}

ActionStack::ActionPtr BlockEditor::UndoAction(const ActionStack::Action& action) {
    // The resize that undoes a resize makes a record of its own, which is what redoes it: from the state
    // it restores, resizing again gives the very same cells, and the record brings back what the undo
    // cut off. The blocks written back after it land in cells the resize left empty.
    if (action.type == ActionStack::ActionType::ChangeBuildSize) {
        ActionStack::ActionPtr forward = ChangeSizeAndKeepBlocks(action.size);
        // These blocks use the coordinates of the restored size, so they can only be written after
        // the resize.
        LoadBlocks(action.blocks);
        return forward;
    }
    std::optional<std::vector<PositionBlock>> current;
    if (action.blocks && blockMatrix) {
        current.emplace();
        current->reserve(action.blocks->size());
        // All kinds are read before any is written, so a cell listed twice gets the same kind in
        // both entries and the redo does not depend on their order.
        for (const PositionBlock& block : *action.blocks)
            current->emplace_back(blockMatrix->GetColorCode(block.Position()), block.Position());
    }
    LoadBlocks(action.blocks);
    return ActionStack::ModifyBlocksAction(std::move(current));
}

void BlockEditor::WriteRecorded(const Vector3i& cell, ::ColorCode colorCode, BlockList& record) {
    // The old kind has to be recorded before the write below replaces it. The matrix is used
    // unchecked, so callers must make sure there is one.
    record.emplace_back(blockMatrix->GetColorCode(cell), cell);
    blockMatrix->SetColorCode(cell, colorCode);
}

ActionStack::ActionPtr BlockEditor::TakeRecord() {
    ActionStack::ActionPtr record = ActionStack::ModifyBlocksAction(std::move(modifiedBlocks_));
    // A moved-from optional still counts as holding a list; the reset makes it none again, so the
    // finished record leaves nothing behind for the next tool.
    modifiedBlocks_.reset();
    return record;
}
