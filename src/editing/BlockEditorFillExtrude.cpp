// Fill (recolour a same-kind body) and extrude (pull a face out or push it in, layer by layer).
#include <algorithm>

#include "editing/BlockEditor.h"
#include "editing/ConnectedBlocks.h"
#include "model/BlockMatrix.h"
#include "model/Geometry.h"

BlockEditor::BlockList BlockEditor::GetConnectingBlocks(const Vector3i& position, bool requireSameColor,
                                                        int minY) const {
    if (!blockMatrix) return {};
    return ConnectedBlocks::GetConnectingBlocks(*blockMatrix, position, requireSameColor, minY);
}

// Diagonal connections were never offered; the flag is kept for the callers that pass it.
BlockEditor::BlockList BlockEditor::GetConnectingBlocksAlongPlane(const Vector3i& position,
                                                                  SignedAxis signedAxis,
                                                                  bool /*includeDiagonalConnections*/) const {
    if (!blockMatrix) return {};
    return ConnectedBlocks::GetConnectingBlocksAlongPlane(*blockMatrix, position, signedAxis);
}

void BlockEditor::BeginFill(const engine::Vector3& position, ::ColorCode colorCode) {
    if (!blockMatrix) return;
    const BlockList region = GetConnectingBlocks(blockMatrix->WorldToLocalPosition(position), true, 0);
    BlockList& record = modifiedBlocks_.emplace();
    record.reserve(region.size());
    // The search has just read every kind, so the record takes them from the region.
    for (const PositionBlock& block : region) {
        record.push_back(block);
        blockMatrix->SetColorCode(block.Position(), colorCode);
    }
}

ActionStack::ActionPtr BlockEditor::FinishFill() {
    return TakeRecord();
}

void BlockEditor::BeginExtrude(const engine::Vector3& origin, SignedAxis axis) {
    if (!blockMatrix) return;
    const Vector3i o = blockMatrix->WorldToLocalPosition(origin);
    extrusionSignedAxis = axis;
    extrusionAxis = Utilities::GetUnsignedAxis(axis);
    extrusionOrigin = o[static_cast<int>(extrusionAxis)];
    extrusionSelectedBlocks = GetConnectingBlocksAlongPlane(o, axis, false);
    extrusionOverwrittenBlocks.assign(static_cast<size_t>(Size()), std::nullopt);
    extrusionAffectedIndices.emplace(static_cast<size_t>(Size()), false);
}

void BlockEditor::ContinueExtrude(const engine::Vector3& target) {
    if (!extrusionAffectedIndices || !blockMatrix) return;
    const int axis = static_cast<int>(extrusionAxis);
    const engine::Vector3 step(Utilities::GetSignedAxisVector(extrusionSignedAxis));
    // A quarter cell back against the face direction, so a layer appears once the finger is a quarter
    // cell beyond the face.
    const engine::Vector3 pulledBack = target - (0.5f / static_cast<float>(Size())) * step;
    const int c = blockMatrix->WorldToLocalPosition(pulledBack)[axis];
    const int o = extrusionOrigin;
    const int s = Utilities::GetSign(extrusionSignedAxis);
    std::vector<bool>& affected = *extrusionAffectedIndices;
    const int layers = static_cast<int>(affected.size());

    // The layers the extrusion must occupy now: [first, last], empty when first > last.
    int first = 0, last = -1;
    if (s > 0 && c > o) first = o + 1, last = std::min(c, layers - 1);
    if (s > 0 && c < o) first = std::max(c + 1, 0), last = o;
    if (s < 0 && c > o) first = o, last = std::min(c - 1, layers - 1);
    if (s < 0 && c < o) first = std::max(c, 0), last = o - 1;

    for (int i = 0; i < layers; ++i) {
        const bool occupied = i >= first && i <= last;
        if (occupied == affected[i]) continue;
        std::optional<BlockList>& slot = extrusionOverwrittenBlocks[static_cast<size_t>(i)];
        if (occupied) {
            // Layers on the outward side of the face repeat its blocks; the face layer and those behind
            // it are carved.
            const bool extended = s > 0 ? i > o : i < o;
            Vector3i offset;
            offset[axis] = i - o;
            BlockList& record = slot.emplace();
            for (const PositionBlock& block : *extrusionSelectedBlocks)
                WriteRecorded(block.Position() + offset, extended ? block.ColorCode() : ::ColorCode::Clear,
                              record);
            affected[i] = true;
        } else {
            LoadBlocks(slot);
            slot.reset();
            affected[i] = false;
        }
    }
}

ActionStack::ActionPtr BlockEditor::FinishExtrude() {
    if (!extrusionAffectedIndices) return nullptr;
    BlockList& record = modifiedBlocks_.emplace();
    for (const std::optional<BlockList>& layer : extrusionOverwrittenBlocks)
        if (layer) record.insert(record.end(), layer->begin(), layer->end());
    extrusionOverwrittenBlocks.clear();
    extrusionAffectedIndices.reset();
    extrusionSelectedBlocks.reset();
    return TakeRecord();
}

void BlockEditor::CancelExtrude() {
    if (!extrusionAffectedIndices) return;
    const ActionStack::ActionPtr record = FinishExtrude();
    LoadBlocks(record->blocks);
}
