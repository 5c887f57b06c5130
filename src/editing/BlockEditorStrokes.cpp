// Brush strokes: draw, erase and paint with the sphere or cube brush.
#include <algorithm>

#include "editing/BlockEditor.h"
#include "editing/BrushTemplates.h"
#include "model/BlockMatrix.h"

// Starts a new record and applies the first dab at once, so a tap without movement already changes
// cells. Emplacing drops an unfinished record without writing its cells back.
void BlockEditor::BeginLine(const engine::Vector3& position, int radius, ::ColorCode colorCode,
                            ::Shape shape) {
    modifiedBlocks_.emplace();
    ContinueLine(position, radius, colorCode, shape);
}

// Passing false lets ApplyTemplate fill empty cells as well as recolour blocks. Any shape other
// than Cube gets the sphere.
void BlockEditor::ContinueLine(const engine::Vector3& position, int radius, ::ColorCode colorCode,
                               ::Shape shape) {
    if (shape == ::Shape::Cube)
        DrawCube(position, radius, colorCode, false);
    else
        DrawSphere(position, radius, colorCode, false);
}

ActionStack::ActionPtr BlockEditor::FinishLine() {
    floating_ = false;
    return TakeRecord();
}

// The record holds the old kind of the changed cells, so it must be written back before it is
// reset.
void BlockEditor::CancelLine() {
    LoadBlocks(modifiedBlocks_);
    modifiedBlocks_.reset();
}

// Erasing is drawing with Clear: cells that are already empty equal the new kind and are skipped,
// so the record lists removed blocks only.
void BlockEditor::BeginErase(const engine::Vector3& position, int radius, ::Shape shape) {
    BeginLine(position, radius, ::ColorCode::Clear, shape);
}

void BlockEditor::ContinueErase(const engine::Vector3& positionB, int radius, ::Shape shape) {
    ContinueLine(positionB, radius, ::ColorCode::Clear, shape);
}

void BlockEditor::BeginPaint(const engine::Vector3& position, int radius, ::ColorCode colorCode,
                             ::Shape shape) {
    modifiedBlocks_.emplace();
    ContinuePaint(position, position, radius, colorCode, shape);
}

// Only the second position counts, which is why BeginPaint can pass the same point twice. The true
// flag makes ApplyTemplate leave empty cells alone, so painting never adds a block.
void BlockEditor::ContinuePaint(const engine::Vector3&, const engine::Vector3& positionB, int radius,
                                ::ColorCode colorCode, ::Shape shape) {
    if (shape == ::Shape::Sphere)
        DrawSphere(positionB, radius, colorCode, true);
    else
        DrawCube(positionB, radius, colorCode, true);
}

ActionStack::ActionPtr BlockEditor::FinishPaint() {
    return TakeRecord();
}

void BlockEditor::DrawSphere(const engine::Vector3& position, int radius, ::ColorCode colorCode,
                             bool ignoreInactiveBlocks) {
    // Clamping before the cache check lets all radii above the limit share one template.
    radius = std::min(radius, kMaxBrushRadius);
    // Other tools may have left the cache at another roundness.
    if (radius != templateRadius_ || templateRoundness_ != kBrushRoundness)
        GenerateTemplates(radius, kBrushRoundness);
    ApplyTemplate(position, templateSphere_, colorCode, ignoreInactiveBlocks);
}

void BlockEditor::DrawCube(const engine::Vector3& position, int radius, ::ColorCode colorCode,
                           bool ignoreInactiveBlocks) {
    ApplyTemplate(position, BrushTemplates::Cube(std::min(radius, kMaxBrushRadius)), colorCode,
                  ignoreInactiveBlocks);
}

// Stores the radius and roundness along with the offsets, since DrawSphere compares both to decide
// whether the cache still fits.
void BlockEditor::GenerateTemplates(int radius, float roundness) {
    templateSphere_ = BrushTemplates::Sphere(radius, roundness);
    templateRadius_ = radius;
    templateRoundness_ = roundness;
}

void BlockEditor::GenerateDiscTemplate(int radius) {
    templateDisc_ = BrushTemplates::Disc(radius);
    templateDiscRadius_ = radius;
}

void BlockEditor::ApplyTemplate(const engine::Vector3& position, std::span<const Vector3i> offsets,
                                ::ColorCode colorCode, bool ignoreInactiveBlocks) {
    if (!blockMatrix) return;
    // A dab outside a stroke still records, so that it can be cancelled like one.
    BlockList& record = modifiedBlocks_ ? *modifiedBlocks_ : modifiedBlocks_.emplace();
    const Vector3i centre = blockMatrix->WorldToLocalPosition(position);
    for (const Vector3i& offset : offsets) {
        const Vector3i cell = centre + offset;
        const ::ColorCode old = blockMatrix->GetColorCode(cell);
        // Overlapping dabs of one colour record a cell once: the first stores its old kind, the
        // next finds the new colour there and skips it.
        if (old == colorCode || (old == ::ColorCode::Clear && ignoreInactiveBlocks)) continue;
        blockMatrix->SetColorCode(cell, colorCode);
        record.emplace_back(old, cell);
    }
}
