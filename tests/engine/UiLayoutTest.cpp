/*
 * Puts children under grid, vertical and horizontal layout groups and compares the rectangles they
 * get with pixel values worked out by hand. The groups are configured first, and the layout is
 * applied by the next frame or by an explicit rebuild; the rectangles are read after that. Pixel y
 * grows upwards, so a list or grid that fills from the top has falling y values. Content size
 * fitters work the other way round, sizing the parent from what its children need.
 */
#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui::test {
namespace {

class UiLayoutTest : public UiTest {
  protected:
    // Children added at the canvas's lower left: the layout must move them.
    std::vector<RectTransform*> AddChildren(Transform& parent, int n, Vector2 size = {10, 10}) {
        // The default 10 x 10 size differs from the cell sizes the grids use, so a child the
        // layout has not touched is easy to tell from a placed one.
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(&MakeRect("Cell" + std::to_string(i), {0, 0}, size, &parent));
        return out;
    }
};

// One grid set-up and its expected result. Start corner and axis decide the order in which cells
// are filled, while the alignment decides where the whole block of cells sits in the grid.
struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    TextAnchor alignment;
    std::vector<Vector2> lowerLeft;  // of each of the five cells, pixels
};

TEST_F(UiLayoutTest, GridPlacesCellsFromItsCorner) {
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    using K = GridLayoutGroup::Constraint;
    // A 400 x 300 grid at (100, 100): 100 x 50 cells, spacing (10, 5), padding 5 left and 10 top. Three
    // columns fit; two are fixed in some cases.
    const GridCase cases[] = {
        {"rows from the upper left",
         C::UpperLeft,
         A::Horizontal,
         K::Flexible,
         TextAnchor::UpperLeft,
         {{105, 340}, {215, 340}, {325, 340}, {105, 285}, {215, 285}}},
        {"rows from the upper right",
         C::UpperRight,
         A::Horizontal,
         K::Flexible,
         TextAnchor::UpperLeft,
         {{325, 340}, {215, 340}, {105, 340}, {325, 285}, {215, 285}}},
        {"rows from the lower left",
         C::LowerLeft,
         A::Horizontal,
         K::Flexible,
         TextAnchor::UpperLeft,
         {{105, 285}, {215, 285}, {325, 285}, {105, 340}, {215, 340}}},
        {"two fixed columns",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         TextAnchor::UpperLeft,
         {{105, 340}, {215, 340}, {105, 285}, {215, 285}, {105, 230}}},
        {"two columns filled downwards",
         C::UpperLeft,
         A::Vertical,
         K::FixedColumnCount,
         TextAnchor::UpperLeft,
         {{105, 340}, {105, 285}, {105, 230}, {215, 340}, {215, 285}}},
        {"two columns centred",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         TextAnchor::MiddleCenter,
         {{197.5f, 275}, {307.5f, 275}, {197.5f, 220}, {307.5f, 220}, {197.5f, 165}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& gridRect = MakeRect(c.name, {100, 100}, {400, 300});
        GridLayoutGroup& grid = gridRect.gameObject().AddComponent<GridLayoutGroup>();
        // With upper-left alignment the first column is at x = 100 + 5 = 105 and the top row at y
        // = 400 - 10 - 50 = 340. Each further column adds 110 and each further row takes off 55.
        // Three columns need 5 + 320 = 325 of the 400 pixels; a fourth would need 435.
        grid.cellSize = {100, 50};
        grid.spacing = {10, 5};
        grid.padding.left = 5;
        grid.padding.top = 10;
        // The corner changes the order, not the block's place: from the lower left, the first
        // three cells take the row at 285 and the last two the row above it at 340.
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.constraint = c.constraint;
        // Set in every case, but without effect in the flexible ones, which still get three
        // columns.
        grid.constraintCount = 2;
        // For the centred case, two columns and three rows make a block of 210 x 160 in the 395 x
        // 290 left by the padding. Half the spare room is 92.5 and 65, so the first cell is at x =
        // 105 + 92.5 = 197.5 and y = 390 - 65 - 50 = 275.
        grid.childAlignment = c.alignment;
        const auto cells = AddChildren(gridRect.transform(), 5);
        Frame();
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRect(cells[i]->pixelRect(), c.lowerLeft[i], c.lowerLeft[i] + Vector2(100, 50));
        }
        // Each case builds its grid at the same place, so the finished one is switched off before
        // the next is laid out.
        gridRect.gameObject().SetActive(false);
    }
}

TEST_F(UiLayoutTest, GridSkipsInactiveAndIgnoredChildren) {
    RectTransform& gridRect = MakeRect("Grid", {0, 0}, {300, 300});
    GridLayoutGroup& grid = gridRect.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    const auto cells = AddChildren(gridRect.transform(), 4);
    cells[0]->gameObject().SetActive(false);  // a switched-off template
    cells[2]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    Frame();
    // Skipped children leave no gap: cells 1 and 3 take the first two places of the top row.
    ExpectRect(cells[1]->pixelRect(), {0, 200}, {100, 300});
    ExpectRect(cells[3]->pixelRect(), {100, 200}, {200, 300});
    // An ignored child stays active and keeps the rectangle it was made with.
    ExpectRect(cells[2]->pixelRect(), {0, 0}, {10, 10});
}

TEST_F(UiLayoutTest, AContentSizeFitterGrowsScrollContentWithItsGrid) {
    RectTransform& view = MakeRect("Viewport", {0, 0}, {230, 400});
    GameObject& c = scene.CreateGameObject("Content", &view.transform());
    RectTransform& content = c.AddComponent<RectTransform>();
    // Anchored along the viewport's top edge with the pivot there too: the width follows the
    // viewport, and a change of height moves only the lower edge. The height starts at zero and
    // comes from the fitter.
    content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    GridLayoutGroup& grid = c.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 75};
    grid.spacing = {10, 10};
    grid.padding = {10, 10, 10, 10};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    c.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    AddChildren(content.transform(), 7);
    Frame();
    // Four rows: 10 + 4 * 75 + 3 * 10 + 10.
    EXPECT_FLOAT_EQ(content.rect().height(), 350.0f);
    EXPECT_FLOAT_EQ(content.rect().width(), 230.0f) << "the width stays with the anchors";
    AddChildren(content.transform(), 2);
    // Applies the new layout at once, without a frame. Nine children need five rows: 10 + 5 * 75 +
    // 4 * 10 + 10 = 435.
    ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content.rect().height(), 435.0f);
}

TEST_F(UiLayoutTest, AVerticalGroupStacksItsChildren) {
    RectTransform& listRect = MakeRect("List", {100, 100}, {200, 400});
    VerticalLayoutGroup& list = listRect.gameObject().AddComponent<VerticalLayoutGroup>();
    // In the order left, right, top, bottom.
    list.padding = {5, 5, 10, 0};
    list.spacing = 5;
    // Keeps the children packed at the top; the list is 400 high and they need far less. Their
    // heights are not controlled either, so they keep the 30, 50 and 20 they were made with.
    list.childForceExpandHeight = false;
    list.childControlWidth = true;  // children take the width, less the padding
    RectTransform& a = MakeRect("A", {0, 0}, {10, 30}, &listRect.transform());
    RectTransform& b = MakeRect("B", {0, 0}, {10, 50}, &listRect.transform());
    RectTransform& c = MakeRect("C", {0, 0}, {10, 20}, &listRect.transform());
    c.gameObject().AddComponent<LayoutElement>().preferredWidth = 80;
    // With the width controlled but not expanded, a child gets just its preferred width: 80 for C,
    // from its LayoutElement.
    list.childForceExpandWidth = false;
    Frame();
    // From the top (y = 500): 10 padding, then 30, 5, 50, 5, 20.
    ExpectRect(a.pixelRect(), {105, 460}, {105, 490});  // no preferred width: zero wide
    ExpectRect(b.pixelRect(), {105, 405}, {105, 455});
    ExpectRect(c.pixelRect(), {105, 380}, {185, 400});

    list.childForceExpandWidth = true;
    listRect.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    EXPECT_FLOAT_EQ(listRect.rect().height(), 10 + 30 + 5 + 50 + 5 + 20);
    // Expansion now gives even a child without a preferred width the full 200 less 5 on each side.
    EXPECT_FLOAT_EQ(a.rect().width(), 190.0f);
}

TEST_F(UiLayoutTest, AHorizontalGroupSharesSpareRoomAmongFlexibleChildren) {
    RectTransform& rowRect = MakeRect("Row", {0, 0}, {300, 50});
    HorizontalLayoutGroup& row = rowRect.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.childControlWidth = true;
    row.childControlHeight = true;
    // Leaves the spare room to children with a flexible width. The preferred widths and the
    // spacing take 100 + 10 + 50 = 160 of 300, and the other 140 all go to "Grow", making it 190
    // wide.
    row.childForceExpandWidth = false;
    row.spacing = 10;
    RectTransform& fixed = MakeRect("Fixed", {0, 0}, {1, 1}, &rowRect.transform());
    fixed.gameObject().AddComponent<LayoutElement>().preferredWidth = 100;
    RectTransform& grow = MakeRect("Grow", {0, 0}, {1, 1}, &rowRect.transform());
    auto& e = grow.gameObject().AddComponent<LayoutElement>();
    e.preferredWidth = 50;
    e.flexibleWidth = 1;
    Frame();
    ExpectRect(fixed.pixelRect(), {0, 0}, {100, 50});
    ExpectRect(grow.pixelRect(), {110, 0}, {300, 50});
}

}  // namespace
}  // namespace engine::ui::test
