/*
 * Both searches seed a Frontier with the start cell and take cells from it in queue order. A cell
 * is tested only after it leaves the queue: one that passes joins the result and queues its
 * neighbours, one that fails ends the search in that direction. The start cell goes through the
 * same test, so a start that fails gives an empty result.
 */
#include "editing/ConnectedBlocks.h"

#include <cstdint>

#include "model/BlockMatrix.h"
#include "model/Geometry.h"

namespace ConnectedBlocks {
namespace {

// Visited flags over the volume and the queue of the search. Cells are marked when they are queued.
class Frontier {
  public:
    explicit Frontier(int size) : size_(size), visited_(static_cast<size_t>(size) * size * size, 0) {}

    void Visit(const Vector3i& p) {
        // Flattens the cell with z running fastest: at size 10, cell (1, 2, 3) has flag 123.
        // Nothing is range-checked here, so callers must pass cells inside the volume.
        uint8_t& flag = visited_[(static_cast<size_t>(p.x) * size_ + p.y) * size_ + p.z];
        if (flag) return;
        flag = 1;
        queue_.push_back(p);
    }
    // The face neighbours in the order x - 1, x + 1, y - 1, y + 1, z - 1, z + 1, skipping `skipAxis` and
    // any that leave the volume.
    void VisitNeighbours(const Vector3i& p, int skipAxis = -1) {
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == skipAxis) continue;
            for (int delta : {-1, 1}) {
                Vector3i n = p;
                n[axis] += delta;
                if (n[axis] >= 0 && n[axis] < size_) Visit(n);
            }
        }
    }
    bool Next(Vector3i& out) {
        if (head_ == queue_.size()) return false;
        // Copied out, because visiting the neighbours can grow the queue and move its elements.
        out = queue_[head_++];
        return true;
    }

  private:
    int size_;
    std::vector<uint8_t> visited_;
    std::vector<Vector3i> queue_;
    size_t head_ = 0;
};

}  // namespace

std::vector<PositionBlock> GetConnectingBlocks(const BlockMatrix& matrix, const Vector3i& position,
                                               bool requireSameColor, int minY) {
    std::vector<PositionBlock> result;
    if (!matrix.WithinBounds(position)) return result;
    const ColorCode startKind = matrix.GetColorCode(position);
    Frontier frontier(matrix.Size());
    frontier.Visit(position);
    for (Vector3i p; frontier.Next(p);) {
        const ColorCode kind = matrix.GetColorCode(p);
        if (kind == ColorCode::Clear || p.y < minY || (requireSameColor && kind != startKind)) continue;
        result.emplace_back(kind, p);
        frontier.VisitNeighbours(p);
    }
    return result;
}

std::vector<PositionBlock> GetConnectingBlocksAlongPlane(const BlockMatrix& matrix, const Vector3i& position,
                                                         SignedAxis signedAxis) {
    std::vector<PositionBlock> result;
    if (!matrix.WithinBounds(position)) return result;
    // Relies on the two directions of an axis lying three apart in SignedAxis, so that values 1
    // and 4 both give axis 1.
    const int axis = static_cast<int>(signedAxis) % 3;
    const Vector3i step = Utilities::GetSignedAxisVector(signedAxis);
    Frontier frontier(matrix.Size());
    frontier.Visit(position);
    for (Vector3i p; frontier.Next(p);) {
        const ColorCode kind = matrix.GetColorCode(p);
        // For the outermost layer p + step lies outside the volume, where GetActive has to answer
        // false for the face to count as exposed.
        if (kind == ColorCode::Clear || matrix.GetActive(p + step)) continue;
        result.emplace_back(kind, p);
        frontier.VisitNeighbours(p, axis);
    }
    return result;
}

}  // namespace ConnectedBlocks
