#pragma once
// Breadth-first searches for connected blocks of the main matrix. Only faces connect. Each search keeps
// one visited flag per cell of the volume and examines every cell at most once, so it is linear in the
// region it finds (plus the flags).
#include <vector>

#include "model/Axis.h"
#include "model/Block.h"
#include "model/Vector3i.h"

class BlockMatrix;

namespace ConnectedBlocks {

// The face-connected body of blocks around `position` (any kind, or only the start's kind with
// `requireSameColor`), never below layer `minY`, in search order. Empty when the start is empty or
// outside the volume.
std::vector<PositionBlock> GetConnectingBlocks(const BlockMatrix& matrix, const Vector3i& position,
                                               bool requireSameColor, int minY);

// The exposed face around `position`: blocks of its layer across `signedAxis` whose cell in the face's
// outward direction is empty (outside the volume counts as empty), connected through faces within the
// layer, in search order.
std::vector<PositionBlock> GetConnectingBlocksAlongPlane(const BlockMatrix& matrix, const Vector3i& position,
                                                         SignedAxis signedAxis);

}  // namespace ConnectedBlocks
