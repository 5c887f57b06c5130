#pragma once
// Places its children in a grid of equal cells, filling rows (or columns) from a chosen corner; the
// number of columns or rows may be fixed, or follows from the rectangle's size.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;  // fill rows first, or columns first
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // A last row (of a grid filled row by row) that is not full sits in the middle of the row above it,
    // as a lone last button of a two-column panel should.
    bool centreLastRow = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

  private:
    // Columns and rows that fit the rectangle (or the constraint).
    void CellCounts(int children, int& columns, int& rows) const;
};

}  // namespace engine::ui
