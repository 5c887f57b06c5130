// Move, copy and rotate: a face-connected body is lifted into the preview matrix, which is shifted or
// turned as a whole while the finger is down; the main matrix is written on release.
#include <cmath>

#include "editing/BlockEditor.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "model/BlockMatrix.h"

namespace {
// Share of the screen width a swipe must travel for one quarter turn.
constexpr float kQuarterTurnSwipe = 0.06f;
}  // namespace

void BlockEditor::LiftIntoPreview(const BlockList& selection, bool clearSource) {
    for (const PositionBlock& block : selection) {
        if (temporaryBlockMatrix) temporaryBlockMatrix->SetColorCode(block.Position(), block.ColorCode());
        if (clearSource) blockMatrix->SetColorCode(block.Position(), ::ColorCode::Clear);
    }
}

BlockEditor::BlockList BlockEditor::PutDown(const BlockList& selection, const Vector3i& offset) {
    BlockList record;
    record.reserve(selection.size() * 2);
    for (const PositionBlock& block : selection)
        WriteRecorded(block.Position() + offset, block.ColorCode(), record);
    return record;
}

void BlockEditor::BeginMove(const engine::Vector3& origin, int minY) {
    if (!blockMatrix) return;
    moveCopyStartPosition = blockMatrix->WorldToLocalPosition(origin);
    if (temporaryBlockMatrix) temporaryBlockMatrix->ResetPositionAndRotation();
    moveCopySelection = GetConnectingBlocks(moveCopyStartPosition, false, minY);
    LiftIntoPreview(*moveCopySelection, true);
}

void BlockEditor::BeginCopy(const engine::Vector3& origin, int minY) {
    if (!blockMatrix) return;
    moveCopyStartPosition = blockMatrix->WorldToLocalPosition(origin);
    if (temporaryBlockMatrix) temporaryBlockMatrix->ResetPositionAndRotation();
    moveCopySelection = GetConnectingBlocks(moveCopyStartPosition, false, minY);
    LiftIntoPreview(*moveCopySelection, false);
}

void BlockEditor::ContinueMove(const engine::Vector3& position) {
    if (!moveCopySelection || !temporaryBlockMatrix) return;
    temporaryBlockMatrix->SetOrigin(blockMatrix->WorldToLocalPosition(position) - moveCopyStartPosition);
}

ActionStack::ActionPtr BlockEditor::FinishMove() {
    if (!moveCopySelection) return nullptr;
    const Vector3i offset = temporaryBlockMatrix ? temporaryBlockMatrix->Origin() : Vector3i::zero();
    // Destinations first (as they were after the pick-up), the body's own cells last: written back in
    // order, every source gets its block again even where it was also a destination.
    BlockList record = PutDown(*moveCopySelection, offset);
    record.insert(record.end(), moveCopySelection->begin(), moveCopySelection->end());
    if (temporaryBlockMatrix) temporaryBlockMatrix->Clear();
    moveCopySelection.reset();
    modifiedBlocks_ = std::move(record);
    return TakeRecord();
}

ActionStack::ActionPtr BlockEditor::FinishCopy() {
    if (!moveCopySelection) return nullptr;
    const Vector3i offset = temporaryBlockMatrix ? temporaryBlockMatrix->Origin() : Vector3i::zero();
    modifiedBlocks_ = PutDown(*moveCopySelection, offset);
    if (temporaryBlockMatrix) temporaryBlockMatrix->Clear();
    moveCopySelection.reset();
    return TakeRecord();
}

void BlockEditor::CancelMove() {
    if (!moveCopySelection) return;
    LoadBlocks(std::span<const PositionBlock>(*moveCopySelection));
    if (temporaryBlockMatrix) temporaryBlockMatrix->Clear();
    moveCopySelection.reset();
}

void BlockEditor::CancelCopy() {
    if (!moveCopySelection) return;
    if (temporaryBlockMatrix) temporaryBlockMatrix->Clear();
    moveCopySelection.reset();
}

void BlockEditor::BeginRotate(const engine::Vector3& origin, const engine::Vector2& /*screenPosition*/,
                              int minY) {
    if (!blockMatrix) return;
    const Vector3i start = blockMatrix->WorldToLocalPosition(origin);
    if (temporaryBlockMatrix) temporaryBlockMatrix->ResetPositionAndRotation();
    rotateSelection = GetConnectingBlocks(start, false, minY);
    rotateDeltaScreenPosition = engine::Vector3(0.0f);
    if (rotateSelection->empty()) return;
    const int n = Size();
    Vector3i low(n - 1, n - 1, n - 1), high(0, 0, 0);
    for (const PositionBlock& block : *rotateSelection) {
        low = Vector3i::Min(low, block.Position());
        high = Vector3i::Max(high, block.Position());
    }
    // The lower middle cell when the extent is even.
    rotateCenter = low + (high - low) / 2;
    LiftIntoPreview(*rotateSelection, true);
}

void BlockEditor::ContinueRotate(const engine::Vector3& deltaPosition) {
    if (!rotateSelection || !temporaryBlockMatrix) return;
    rotateDeltaScreenPosition += deltaPosition;
    const engine::Vector3 v = rotateDeltaScreenPosition / ScreenWidth();
    if (std::abs(v.x) <= kQuarterTurnSwipe && std::abs(v.y) <= kQuarterTurnSwipe) return;
    engine::Vector3 axis;
    float angle;
    if (std::abs(v.x) > std::abs(v.y)) {
        axis = {0.0f, 1.0f, 0.0f};
        angle = v.x > 0.0f ? -90.0f : 90.0f;
    } else {
        // Up and down turn about the horizontal axis that lies more nearly across the line of sight.
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 eye = camera ? camera->transform().position() : engine::Vector3(0.0f);
        axis = std::abs(eye.z) > std::abs(eye.x) ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, 1);
        angle = v.y > 0.0f ? -90.0f : 90.0f;
    }
    temporaryBlockMatrix->transform().RotateAround(GetBlockCenterFromCoordinates(rotateCenter), axis, angle);
    rotateDeltaScreenPosition = engine::Vector3(0.0f);
}

ActionStack::ActionPtr BlockEditor::FinishRotate() {
    if (!rotateSelection) return nullptr;
    BlockList record;
    record.reserve(rotateSelection->size() * 2);
    for (const PositionBlock& block : *rotateSelection) {
        // Where the turned preview shows the block: its cell centre carried through the preview's
        // placement. Quarter turns about a cell centre land on cell centres, so rounding down is safe.
        const engine::Vector3 local =
            blockMatrix->transform().InverseTransformPoint(GetBlockCenterFromCoordinates(block.Position()));
        const engine::Vector3 world = temporaryBlockMatrix
                                          ? temporaryBlockMatrix->transform().TransformPoint(local)
                                          : blockMatrix->transform().TransformPoint(local);
        WriteRecorded(GetBlockCoordinatesFromPoint(world), block.ColorCode(), record);
    }
    record.insert(record.end(), rotateSelection->begin(), rotateSelection->end());
    if (temporaryBlockMatrix) temporaryBlockMatrix->Clear();
    rotateSelection.reset();
    modifiedBlocks_ = std::move(record);
    return TakeRecord();
}

void BlockEditor::CancelRotate() {
    if (!rotateSelection) return;
    LoadBlocks(std::span<const PositionBlock>(*rotateSelection));
    if (temporaryBlockMatrix) temporaryBlockMatrix->Clear();
    rotateSelection.reset();
}

float BlockEditor::ScreenWidth() const {
    return static_cast<float>(engine::Screen::width());
}
