/*
 * Works out how much room a grid asks for, then places its equal cells. The horizontal request has
 * to be settled first, because the vertical one may read the rectangle's width to learn how many
 * columns fit. SetLayout does its work in the vertical call: it takes the counts from CellCounts,
 * trims them to the children present, and positions the block as a whole before filling it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {
namespace {
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int n = static_cast<int>(rectChildren().size());
    const int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, count);
        } else {
            // Prefers a roughly square grid: 10 children ask for 4 columns. The minimum stays at
            // one column, so the group can be narrowed.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        const float pad = static_cast<float>(padding.horizontal());
        // Each column brings a gap, and the last one is taken off again: padding 20 with three
        // cells of 100 and spacing 10 gives 340.
        SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                              pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1.0f, 0);
        return;
    }
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        // Must count columns as CellCounts does, or the height asked for would not suit the grid
        // placed later. The added 0.001 keeps an exact fit from losing a column to float rounding.
        const float width = rectTransform().rect().width();
        const int columns =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = CeilDiv(n, columns);
    }
    const float space =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    const Vector2 size = rectTransform().rect().size();
    const int count = std::max(1, constraintCount);
    columns = rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        if (n > columns) rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        if (n > rows) columns = CeilDiv(n, rows);
    } else {
        auto fit = [](float available, int pad, float cell, float gap) {
            if (cell + gap <= 0.0f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((available - pad + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(size.x, padding.horizontal(), cellSize.x, spacing.x);
        rows = fit(size.y, padding.vertical(), cellSize.y, spacing.y);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    // Both axes are placed in one go once the vertical pass comes, as the cells' positions along one
    // axis depend on the count along the other.
    if (axis == 0) return;
    const std::vector<RectTransform*> children = rectChildren();
    const int n = static_cast<int>(children.size());
    // Without children the clamps below would have an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (n == 0) return;
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);
    // Relies on the order of Corner's values: odd ones are on the right, and the last two are at
    // the bottom.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualColumns, actualRows;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // Trims the counts to what is filled, so that the block is aligned without empty cells: 5
        // children where 3 columns and 4 rows fit use 3 by 2.
        actualColumns = std::clamp(columns, 1, n);
        actualRows = std::clamp(rows, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, n);
        actualColumns = std::clamp(columns, 1, CeilDiv(n, perMainAxis));
    }
    const Vector2 required(actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                           actualRows * cellSize.y + (actualRows - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        float shift = 0.0f;
        if (centreLastRow && startAxis == Axis::Horizontal && y == actualRows - 1) {
            // For 5 children in 3 columns, the second row holds 2; with cells of 100 and spacing
            // 10 it moves by 55, half of one free cell and its gap.
            const int inLastRow = n - (actualRows - 1) * perMainAxis;
            shift = (actualColumns - inLastRow) * (cellSize.x + spacing.x) / 2.0f;
        }
        if (cornerX == 1) x = actualColumns - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x + shift, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine::ui
