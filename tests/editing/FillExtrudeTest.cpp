// Fill and extrude through the editor, and the connectivity searches under them.
#include <gtest/gtest.h>

#include "editing/support/EditingFixture.h"

namespace {

using Tool = Editor::Tool;

// Drives the tools as a user would: a helper selects a tool, turns a block face into a screen
// point and presses or drags there, and the tests then read the grid and the undo stack. Gold is
// the default kind because no test places it beforehand, so counting gold counts what a fill
// changed.
struct FillExtrudeTest : ::testing::Test {
    EditingFixture f;
    // The volume is 2 world units wide whatever its size, so with 16 cells one cell measures
    // 0.125.
    float cell() const { return 2.0f / static_cast<float>(f.size()); }
    void Select(Tool tool, ColorCode code = ColorCode::GoldBlock) {
        f.editor->SetSelectedTool(tool);
        f.editor->SelectedColorCode = code;
        // Runs a frame so that the editor works with the new tool and kind before any press
        // follows.
        f.Frame();
    }
    void FillAt(const Vector3i& block, SignedAxis face) {
        Select(Tool::FillBlocks);
        // A failed ASSERT in a helper returns only from the helper; the test itself goes on to its
        // own checks.
        ASSERT_TRUE(f.Stroke({f.ScreenOfFace(block, face)}));
    }
    int Count(ColorCode code) const {
        int n = 0;
        for (ColorCode c : f.Snapshot()) n += c == code;
        return n;
    }
    // Press on a face, drag along its normal by `cells` (plane points), one step per entry.
    void Extrude(const Vector3i& block, SignedAxis face, std::initializer_list<float> cells,
                 bool release = true) {
        Select(Tool::ExtrudeBlocks);
        // Taken before the press, so every drag point is measured from the original face and not
        // from the layers that have since appeared.
        const engine::Vector3 start = f.FaceCenter(block, face);
        const engine::Vector3 normal(Utilities::GetSignedAxisVector(face));
        ASSERT_TRUE(f.Press(f.ScreenOfFace(block, face)));
        f.Frame();
        for (float t : cells) {
            // Distances are in cells and absolute: 3 lies 0.375 units out from the face at size
            // 16, and a negative value pushes into the block.
            f.DragTo(f.ScreenOf(start + normal * (t * cell())));
            f.Frame();
        }
        // Without a release the drag stays open, and the caller can move on, release or cancel it.
        if (release) f.Release();
        f.Frame();
    }
};

TEST_F(FillExtrudeTest, FillDoesNotCrossEdgesOrCorners) {
    f.Fill({4, 0, 4}, {6, 2, 6}, ColorCode::Stone);
    f.Put({7, 3, 5}, ColorCode::Stone);  // shares only an edge with (6, 2, 5)
    f.Put({7, 3, 7}, ColorCode::Stone);  // shares only a corner with (6, 2, 6)
    f.Frame();
    FillAt({5, 2, 5}, SignedAxis::PosY);
    // All of the 3 x 3 x 3 cube and neither of the two outer blocks, as only blocks that share a
    // face count as connected.
    EXPECT_EQ(Count(ColorCode::GoldBlock), 27);
    EXPECT_EQ(f.At({7, 3, 5}), ColorCode::Stone);
    EXPECT_EQ(f.At({7, 3, 7}), ColorCode::Stone);
    ASSERT_EQ(f.stack().Count(), 1);
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 27u);
    // The record holds the kind each cell had before the fill, which is what undo puts back.
    EXPECT_EQ(f.stack().PeekAction()->blocks->front(), PositionBlock(ColorCode::Stone, 5, 2, 5))
        << "the search starts at the touched block";
}

TEST_F(FillExtrudeTest, FillStaysWithinTheKindOfTheTouchedBlock) {
    // This stone connects to the touched one only through the dirt above it, so the fill must not
    // reach it.
    f.Put({8, 0, 8}, ColorCode::Stone);
    f.Put({8, 1, 8}, ColorCode::Dirt);
    f.Put({8, 2, 8}, ColorCode::Stone);
    f.Put({9, 2, 8}, ColorCode::Stone);
    f.Frame();
    FillAt({8, 2, 8}, SignedAxis::PosY);
    EXPECT_EQ(f.At({8, 2, 8}), ColorCode::GoldBlock);
    EXPECT_EQ(f.At({9, 2, 8}), ColorCode::GoldBlock);
    EXPECT_EQ(f.At({8, 1, 8}), ColorCode::Dirt);
    EXPECT_EQ(f.At({8, 0, 8}), ColorCode::Stone);
}

TEST_F(FillExtrudeTest, FillWithTheSameKindRecordsEveryCellAndUndoChangesNothing) {
    f.Fill({2, 0, 2}, {9, 1, 9}, ColorCode::Stone);
    f.Frame();
    const auto before = f.Snapshot();
    Select(Tool::FillBlocks, ColorCode::Stone);
    ASSERT_TRUE(f.Stroke({f.ScreenOfFace({5, 1, 5}, SignedAxis::PosY)}));
    // All 8 x 2 x 8 = 128 cells are recorded although none of them changes kind.
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 128u);
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(FillExtrudeTest, FillThenUndoRestoresAMixedRegion) {
    f.Fill({0, 0, 0}, {15, 0, 15}, ColorCode::Dirt);
    f.Fill({3, 1, 3}, {12, 4, 12}, ColorCode::Dirt);
    f.Put({8, 5, 8}, ColorCode::Glass);
    f.Frame();
    const auto before = f.Snapshot();
    FillAt({6, 4, 5}, SignedAxis::PosY);
    // The ground layer has 16 x 16 = 256 blocks and the box on it 10 x 4 x 10 = 400. They touch
    // and are both dirt, so they fill as one region, while the glass on top stays.
    EXPECT_EQ(Count(ColorCode::GoldBlock), 256 + 400);
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(FillExtrudeTest, SearchesFromOutsideOrFromAnEmptyCellFindNothing) {
    f.Put({0, 0, 0}, ColorCode::Stone);
    EXPECT_TRUE(f.blockEditor->GetConnectingBlocks({-1, 0, 0}, false, 0).empty());
    EXPECT_TRUE(f.blockEditor->GetConnectingBlocks({16, 0, 0}, false, 0).empty());
    EXPECT_TRUE(f.blockEditor->GetConnectingBlocks({1, 0, 0}, false, 0).empty());
    EXPECT_TRUE(f.blockEditor->GetConnectingBlocksAlongPlane({0, 16, 0}, SignedAxis::PosY, false).empty());
    EXPECT_EQ(f.blockEditor->GetConnectingBlocks({0, 0, 0}, false, 0).size(), 1u);
}

TEST_F(FillExtrudeTest, TheLowestLayerLimitsTheSearchAndItsConnections) {
    // Two towers joined only at the bottom.
    f.Fill({2, 0, 2}, {2, 7, 2}, ColorCode::Stone);
    f.Fill({6, 0, 2}, {6, 7, 2}, ColorCode::Stone);
    f.Fill({3, 0, 2}, {5, 0, 2}, ColorCode::Stone);
    // The last argument is the lowest layer the search may enter. From layer 3 up, the start tower
    // has layers 3 to 7, which makes 5 blocks; the second tower is as tall, but the only way to it
    // runs through layer 0.
    const auto found = f.blockEditor->GetConnectingBlocks({2, 5, 2}, false, 3);
    EXPECT_EQ(found.size(), 5u);
    for (const PositionBlock& b : found) {
        EXPECT_GE(b.Position().y, 3);
        EXPECT_EQ(b.Position().x, 2);
    }
    // With layer 0 allowed, the bridge counts: 8 + 8 blocks of the towers and 3 between them.
    EXPECT_EQ(f.blockEditor->GetConnectingBlocks({2, 5, 2}, false, 0).size(), 19u);
}

TEST_F(FillExtrudeTest, TheFaceIsTheExposedLayerOfTouchingBlocks) {
    f.Fill({4, 0, 4}, {7, 0, 7}, ColorCode::Stone);
    f.Put({5, 1, 5}, ColorCode::Dirt);   // covers one face cell
    f.Put({9, 0, 9}, ColorCode::Stone);  // in the layer but not connected
    const auto face = f.blockEditor->GetConnectingBlocksAlongPlane({4, 0, 4}, SignedAxis::PosY, false);
    // The slab has 16 top faces, and the one under the dirt is not exposed.
    EXPECT_EQ(face.size(), 15u);
    for (const PositionBlock& b : face) EXPECT_NE(b.Position(), Vector3i(5, 0, 5));
}

TEST_F(FillExtrudeTest, ExtrudingASlabUpRepeatsEachColumnAndDraggingBackRestoresTheTopLayer) {
    // Two kinds alternate like a chessboard, so a column copied from its neighbour would show up
    // as the wrong kind.
    for (int x = 6; x <= 9; ++x)
        for (int z = 6; z <= 9; ++z) f.Put({x, 0, z}, (x + z) % 2 ? ColorCode::Stone : ColorCode::Bricks);
    f.Put({7, 3, 8}, ColorCode::Glass);  // in the way of the third layer
    f.Frame();
    const auto before = f.Snapshot();
    Extrude({7, 0, 7}, SignedAxis::PosY, {3.0f}, false);
    for (int y = 1; y <= 3; ++y)
        for (int x = 6; x <= 9; ++x)
            for (int z = 6; z <= 9; ++z) EXPECT_EQ(f.At({x, y, z}), f.At({x, 0, z})) << x << y << z;
    EXPECT_EQ(f.At({7, 4, 8}), ColorCode::Clear);
    // The drag point is again measured from the original face, so this takes the extrusion from
    // three layers back to two.
    f.DragTo(f.ScreenOf(f.FaceCenter({7, 0, 7}, SignedAxis::PosY) + engine::Vector3(0, 2 * cell(), 0)));
    EXPECT_EQ(f.At({7, 3, 8}), ColorCode::Glass) << "the overwritten block is back";
    EXPECT_EQ(f.At({6, 3, 6}), ColorCode::Clear);
    EXPECT_EQ(f.At({6, 2, 6}), ColorCode::Bricks);
    f.Release();
    ASSERT_EQ(f.stack().Count(), 1);
    // Two layers of 16 cells. The third was withdrawn before the release and leaves nothing in the
    // record.
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 32u);
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(FillExtrudeTest, LayersAppearAQuarterCellBeyondTheFace) {
    f.Fill({6, 0, 6}, {9, 0, 9}, ColorCode::Stone);
    f.Frame();
    Extrude({7, 0, 7}, SignedAxis::PosY, {0.2f}, false);
    EXPECT_EQ(f.CountBlocks(), 16);
    // The earlier 0.2 cells fell short of the quarter and added nothing; 0.3 passes it and adds
    // one full layer of 16.
    f.DragTo(f.ScreenOf(f.FaceCenter({7, 0, 7}, SignedAxis::PosY) + engine::Vector3(0, 0.3f * cell(), 0)));
    EXPECT_EQ(f.CountBlocks(), 32);
    f.Cancel();
    EXPECT_EQ(f.CountBlocks(), 16);
    EXPECT_EQ(f.stack().Count(), 0);
}

TEST_F(FillExtrudeTest, PushingATowerTopDownCarvesTheFaceFootprintLayerByLayer) {
    f.Fill({7, 0, 7}, {8, 2, 8}, ColorCode::Stone);
    f.Frame();
    const auto before = f.Snapshot();
    Extrude({7, 2, 7}, SignedAxis::PosY, {-2.0f});
    // The tower has 2 x 2 x 3 = 12 blocks, and pushing in by two layers takes 8 of them.
    EXPECT_EQ(f.CountBlocks(), 4);
    for (int x = 7; x <= 8; ++x)
        for (int z = 7; z <= 8; ++z) {
            EXPECT_EQ(f.At({x, 0, z}), ColorCode::Stone);
            EXPECT_EQ(f.At({x, 1, z}), ColorCode::Clear);
        }
    f.editor->UndoAction();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(FillExtrudeTest, ExtrusionStopsAtTheEdgeOfTheVolume) {
    f.Fill({4, 13, 4}, {5, 13, 5}, ColorCode::Stone);
    f.Frame();
    Extrude({4, 13, 4}, SignedAxis::PosY, {5.0f}, false);
    // Five layers are asked for, but above layer 13 only 14 and 15 exist, so 4 blocks grow to 12.
    EXPECT_EQ(f.CountBlocks(), 12);
    const auto atEdge = f.Snapshot();
    f.DragTo(f.ScreenOf(f.FaceCenter({4, 13, 4}, SignedAxis::PosY) + engine::Vector3(0, 8 * cell(), 0)));
    EXPECT_EQ(f.Snapshot(), atEdge);
    f.Release();
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 8u);
}

TEST_F(FillExtrudeTest, ExtrudingAColumnSidewaysAlongX) {
    f.Fill({8, 0, 8}, {8, 3, 8}, ColorCode::Stone);
    // The face to press looks towards negative x, so the camera moves to that side to have it in
    // view.
    f.LookFrom({-4.0f, 1.0f, -0.5f});
    f.Frame();
    Extrude({8, 1, 8}, SignedAxis::NegX, {2.0f});
    for (int x = 6; x <= 8; ++x)
        for (int y = 0; y <= 3; ++y) EXPECT_EQ(f.At({x, y, 8}), ColorCode::Stone);
    // The whole face of the column moves, not just the pressed block: two layers of 4 join the
    // original 4.
    EXPECT_EQ(f.CountBlocks(), 12);
}

TEST_F(FillExtrudeTest, AnExtrusionBegunOnNothingChangesNothing) {
    f.Frame();
    // With no extrusion begun, finishing returns null instead of an empty action, and continuing
    // or cancelling must leave the grid alone.
    EXPECT_EQ(f.blockEditor->FinishExtrude(), nullptr);
    f.blockEditor->ContinueExtrude({0, 0, 0});
    f.blockEditor->CancelExtrude();
    Select(Tool::ExtrudeBlocks);
    ASSERT_TRUE(f.Press(f.ScreenOf({-0.9f, -1.0f, -0.9f})));  // the base: extrude has no entry there
    f.DragTo(f.ScreenOf({0.0f, 0.0f, 0.0f}));
    f.Release();
    EXPECT_EQ(f.stack().Count(), 0);
    EXPECT_EQ(f.CountBlocks(), 0);
}

}  // namespace
