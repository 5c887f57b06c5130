// Ground sculpting: every column under a disc grows (or, erasing, loses) one block per step.
#include <algorithm>

#include "editing/BlockEditor.h"
#include "model/BlockMatrix.h"

namespace {
// How far below an empty, floating touch a column's top may lie and still be raised or lowered.
constexpr int kFloatingSearchDepth = 5;
}  // namespace

void BlockEditor::BeginGround(const engine::Vector3& position, int radius, ::ColorCode colorCode,
                              bool erase) {
    modifiedBlocks_.emplace();
    DrawGround(position, radius, colorCode, erase);
}

void BlockEditor::DrawGround(const engine::Vector3& position, int radius, ::ColorCode colorCode, bool erase) {
    floating_ = false;
    if (!blockMatrix) return;
    radius = std::min(radius, kMaxBrushRadius);
    if (templateDiscRadius_ != radius) GenerateDiscTemplate(radius);
    BlockList& record = modifiedBlocks_ ? *modifiedBlocks_ : modifiedBlocks_.emplace();
    const ::BlockMatrix& m = *blockMatrix;

    Vector3i c = m.WorldToLocalPosition(position);
    if (c.y < 0) c.y = 0;
    // Floating: the first empty cell at or below the touch is above the bottom layer.
    for (Vector3i p = c; p.y >= 0; --p.y)
        if (!m.GetActive(p)) {
            floating_ = p.y >= 1;
            break;
        }

    for (const Vector3i& offset : templateDisc_) {
        Vector3i p = c + offset;
        if (m.GetActive(p)) {
            // Onto the stack at the touched height, or (erasing) its top block.
            while (m.GetActive(p)) ++p.y;
            if (erase) --p.y;
        } else {
            // Down to the column's top, or to the floor.
            bool gaveUp = false;
            for (int examined = 0;; ++examined) {
                if (examined >= kFloatingSearchDepth && floating_) {
                    gaveUp = true;
                    break;
                }
                --p.y;
                if (p.y < 0 || m.GetActive(p)) break;
            }
            if (gaveUp) continue;
            if (!erase) ++p.y;
        }
        const ::ColorCode old = m.GetColorCode(p);
        if (old == colorCode) continue;
        blockMatrix->SetColorCode(p, colorCode);
        record.emplace_back(old, p);
    }
}

ActionStack::ActionPtr BlockEditor::FinishGround() {
    floating_ = false;
    return TakeRecord();
}

void BlockEditor::BeginGroundErase(const engine::Vector3& position, int radius) {
    BeginGround(position, radius, ::ColorCode::Clear, true);
}

void BlockEditor::ContinueGroundErase(const engine::Vector3& position, int radius) {
    DrawGround(position, radius, ::ColorCode::Clear, true);
}
