// Draw, erase and paint strokes driven through the editor with screen positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "editing/BrushTemplates.h"
#include "editing/support/EditingFixture.h"

namespace {

// Holds a fresh creation and editor for each test and drives them as a user would: choose a tool,
// press on a screen position, drag, release. Tests compare snapshots of the cells with the undo
// record on the stack. A record lists the changed cells with the kind they held before, so an
// empty cell that was drawn on appears as Clear.
struct BrushStrokeTest : ::testing::Test {
    EditingFixture f;
    void Use(Editor::Tool tool, int radius, Shape shape = Shape::Sphere, ColorCode code = ColorCode::Stone) {
        f.editor->SetSelectedTool(tool);
        f.editor->BlockBrushRadius = radius;
        f.editor->SelectedShape = shape;
        f.editor->SelectedColorCode = code;
        f.Frame();  // the free plane turns to the camera's axis, as it does between selecting and pressing
    }
    // Compares cell by cell and is indexed by the length of the new snapshot, so before must come
    // from the same creation at the same size.
    int Changed(const std::vector<ColorCode>& before) const {
        const auto after = f.Snapshot();
        int n = 0;
        for (size_t i = 0; i < after.size(); ++i) n += after[i] != before[i];
        return n;
    }
    static bool Records(const ActionStack::Action& action, const Vector3i& cell) {
        return std::any_of(action.blocks->begin(), action.blocks->end(),
                           [&](const PositionBlock& b) { return b.Position() == cell; });
    }
};

TEST_F(BrushStrokeTest, OneCellBrushPutsABlockInFrontOfTheTouchedFaceAsSphereAndAsCube) {
    for (Shape shape : {Shape::Sphere, Shape::Cube}) {
        // A new scene for each shape, so that the block count and the undo stack start from
        // nothing both times. At radius 1 sphere and cube are the same single cell.
        EditingFixture g;
        g.Put({8, 0, 8}, ColorCode::Dirt);
        g.Frame();
        g.editor->SetSelectedTool(Editor::Tool::DrawBlocks);
        g.editor->BlockBrushRadius = 1;
        g.editor->SelectedShape = shape;
        ASSERT_TRUE(g.Stroke({g.ScreenOfFace({8, 0, 8}, SignedAxis::PosY)}));
        EXPECT_EQ(g.At({8, 1, 8}), ColorCode::Stone);
        EXPECT_EQ(g.CountBlocks(), 2);
        ASSERT_EQ(g.stack().Count(), 1);
        const auto& blocks = *g.stack().PeekAction()->blocks;
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0], PositionBlock(ColorCode::Clear, 8, 1, 8));
    }
}

TEST_F(BrushStrokeTest, DrawingOverTheSameKindLeavesThatCellOutOfTheRecord) {
    // Radius 2 is the plus of seven cells around the cell in front of the touched top face, (8,1,8):
    // one of them already holds stone, one holds dirt.
    f.Put({8, 0, 8}, ColorCode::Dirt);
    f.Put({9, 1, 8}, ColorCode::Stone);
    f.Frame();
    Use(Editor::Tool::DrawBlocks, 2);
    const auto before = f.Snapshot();
    ASSERT_TRUE(f.Stroke({f.ScreenOfFace({8, 0, 8}, SignedAxis::PosY)}));
    // Of the seven cells, five were empty and one was dirt; those six change. The stone at (9,1,8)
    // is rewritten with the same kind and so is neither a change nor part of the record.
    EXPECT_EQ(Changed(before), 6);
    EXPECT_EQ(f.At({8, 0, 8}), ColorCode::Stone) << "drawing replaces other kinds";
    const auto& action = *f.stack().PeekAction();
    EXPECT_EQ(action.blocks->size(), 6u);
    EXPECT_FALSE(Records(action, {9, 1, 8}));
    EXPECT_EQ(action.blocks->front(), PositionBlock(ColorCode::Clear, 7, 1, 8))
        << "template order, i outermost";
    EXPECT_TRUE(std::find(action.blocks->begin(), action.blocks->end(),
                          PositionBlock(ColorCode::Dirt, 8, 0, 8)) != action.blocks->end());
}

TEST_F(BrushStrokeTest, PaintingAndErasingOverEmptySpaceRecordNothing) {
    // Pressing on the showcase base: the tools without an entry there start nothing; with the free
    // plane shown, painting and erasing act on the plane point, where nothing is.
    for (Editor::Tool tool : {Editor::Tool::PaintBlocks, Editor::Tool::EraseBlocks}) {
        EditingFixture g;
        g.Put({2, 0, 2}, ColorCode::Dirt);
        g.Frame();
        g.editor->SetSelectedTool(tool);
        g.editor->BlockBrushRadius = 3;
        g.Free().SetVisible(true);
        // The frame before has already turned the plane to the camera. This order matters because
        // a position is kept only as a depth along the normal; turning afterwards keeps the depth
        // and could carry the plane off this cell.
        g.Free().SetPosition(g.CellCenter({10, 8, 10}));
        g.Frame();
        ASSERT_TRUE(g.Stroke({g.ScreenOf(g.CellCenter({10, 8, 10})), g.ScreenOf(g.CellCenter({11, 8, 10}))}));
        // The stroke started, so it leaves one undo step, although its list of cells is empty.
        ASSERT_EQ(g.stack().Count(), 1);
        EXPECT_TRUE(g.stack().PeekAction()->blocks->empty());
        EXPECT_EQ(g.CountBlocks(), 1);
    }
}

TEST_F(BrushStrokeTest, PaintRecoloursOnlyBlocksUnderTheBrush) {
    f.Fill({4, 0, 4}, {11, 0, 11}, ColorCode::Dirt);
    f.Frame();
    Use(Editor::Tool::PaintBlocks, 3, Shape::Cube, ColorCode::GoldBlock);
    ASSERT_TRUE(f.Stroke({f.ScreenOfFace({8, 0, 8}, SignedAxis::PosY)}));
    // The cube of edge 5 around the touched block covers 5 x 5 of the slab and nothing above it.
    EXPECT_EQ(f.CountBlocks(), 64);
    int gold = 0;
    for (ColorCode c : f.Snapshot()) gold += c == ColorCode::GoldBlock;
    EXPECT_EQ(gold, 25);
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 25u);
}

TEST_F(BrushStrokeTest, EraseTakesTheTouchedBlockItselfAsTheCentre) {
    f.Fill({6, 0, 6}, {10, 2, 10}, ColorCode::Stone);
    f.Frame();
    Use(Editor::Tool::EraseBlocks, 1);
    // Unlike drawing, which works on the cell in front of the face, erasing centres on the block
    // that was hit. With radius 1 just that block goes, leaving 74 of 75.
    ASSERT_TRUE(f.Stroke({f.ScreenOfFace({8, 2, 8}, SignedAxis::PosY)}));
    EXPECT_EQ(f.At({8, 2, 8}), ColorCode::Clear);
    EXPECT_EQ(f.CountBlocks(), 5 * 5 * 3 - 1);
}

TEST_F(BrushStrokeTest, DragStepsDabAtThePlanePointsWithoutFillingTheGap) {
    f.Put({2, 0, 8}, ColorCode::Dirt);
    f.Frame();
    Use(Editor::Tool::DrawBlocks, 1);
    // The press on the dirt's top shows the free plane through the cell in front of it, snapped to the
    // nearest axis towards the camera: the vertical plane z through (2, 1, 8)'s centre.
    ASSERT_TRUE(f.Press(f.ScreenOfFace({2, 0, 8}, SignedAxis::PosY)));
    f.Frame();
    EXPECT_TRUE(f.Free().Visible());
    const float zPlane = f.CellCenter({2, 1, 8}).z;
    // The jumps from cell 2 to 5 and from 5 to 9 leave gaps wider than a one-cell brush, so filled
    // gaps would raise the count above the dirt and three dabs checked below.
    for (int x : {5, 9}) {
        engine::Vector3 p = f.CellCenter({x, 4, 8});
        p.z = zPlane;
        f.DragTo(f.ScreenOf(p));
        f.Frame();
    }
    f.Release();
    f.Frame();
    EXPECT_EQ(f.At({2, 1, 8}), ColorCode::Stone);
    EXPECT_EQ(f.At({5, 4, 8}), ColorCode::Stone);
    EXPECT_EQ(f.At({9, 4, 8}), ColorCode::Stone);
    EXPECT_EQ(f.CountBlocks(), 4) << "separate dabs, nothing interpolated";
    EXPECT_FALSE(f.Free().Visible()) << "the plane is hidden again as it was before the stroke";
    // The press and both drags make a single undo step, which holds the three drawn cells.
    EXPECT_EQ(f.stack().Count(), 1);
    EXPECT_EQ(f.stack().PeekAction()->blocks->size(), 3u);
}

TEST_F(BrushStrokeTest, CancelRestoresThePreviousKindsAndPushesNothing) {
    f.Fill({4, 0, 4}, {11, 3, 11}, ColorCode::Bricks);
    f.Put({8, 4, 8}, ColorCode::Glass);
    f.Frame();
    const auto before = f.Snapshot();
    Use(Editor::Tool::DrawBlocks, 4, Shape::Sphere, ColorCode::Lava);
    ASSERT_TRUE(f.Press(f.ScreenOfFace({8, 4, 8}, SignedAxis::PosY)));
    f.Frame();
    // Guards the test itself: if the press had changed nothing, the comparison after Cancel would
    // pass without any restoring.
    ASSERT_NE(f.Snapshot(), before);
    f.Cancel();
    f.Frame();
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 0);
    EXPECT_EQ(f.editor->ActiveTool(), Editor::Tool::None);
    EXPECT_FALSE(f.blockEditor->modifiedBlocks().has_value());
}

TEST_F(BrushStrokeTest, APlanePointJustOutsideTheCubeStillDrawsInTheEdgeCell) {
    // x slightly below -1 truncates to cell 0, and the press is within the plane's 0.001 margin.
    Use(Editor::Tool::DrawBlocks, 1);
    f.LookFrom({0.0f, 0.0f, -4.0f});
    // With following on, the next frame could replace the normal set below. The normal also has to
    // come before the position, which is stored as a depth along it.
    f.Free().followCamera = false;
    f.Free().SetNormal({0, 0, -1});
    f.Free().SetPosition(f.CellCenter({0, 8, 8}));
    f.Free().SetVisible(true);
    f.Frame();
    engine::Vector3 p = f.CellCenter({0, 8, 8});
    // In cell units this is (-1.0004 + 1) * 8 = -0.0032. Cutting towards zero gives cell 0, where
    // rounding down would give -1 and lose the dab.
    p.x = -1.0004f;
    ASSERT_TRUE(f.Stroke({f.ScreenOf(p)}));
    EXPECT_EQ(f.At({0, 8, 8}), ColorCode::Stone);
    EXPECT_EQ(f.CountBlocks(), 1);
}

TEST_F(BrushStrokeTest, ASphereDabMatchesItsTemplateCountAtEveryRadius) {
    // From the centre (8,8,8) the largest brush reaches six cells each way, 2 to 14, so the
    // sixteen-cell creation clips nothing and the block count equals the template's. The creation
    // is cleared for each radius because blocks left from the last dab would be counted again.
    const std::map<int, int> cells = {{1, 1}, {2, 7}, {3, 57}, {4, 147}, {5, 341}, {6, 619}, {7, 1021}};
    for (auto [radius, count] : cells) {
        f.blockEditor->Clear();
        f.blockEditor->BeginLine(f.CellCenter({8, 8, 8}), radius, ColorCode::Stone, Shape::Sphere);
        EXPECT_EQ(f.CountBlocks(), count) << "radius " << radius;
        f.blockEditor->FinishLine();
    }
}

TEST_F(BrushStrokeTest, AnOversizedBrushIsTakenAtTheLargestRadius) {
    f.blockEditor->BeginLine(f.CellCenter({8, 8, 8}), 1 << 20, ColorCode::Stone, Shape::Sphere);
    EXPECT_EQ(f.CountBlocks(), 16 * 16 * 16);
    // The sphere has to reach the corner (0,0,0), eight cells away on each axis, so its template
    // extends past the 4096 cells of the creation. modifiedBlocks has an entry for each template
    // cell, which makes its size show the radius actually used.
    EXPECT_EQ(f.blockEditor->modifiedBlocks()->size(),
              BrushTemplates::Sphere(BlockEditor::kMaxBrushRadius, BlockEditor::kBrushRoundness).size());
    f.blockEditor->CancelLine();
    EXPECT_EQ(f.CountBlocks(), 0);
    f.blockEditor->BeginGround(f.CellCenter({8, 0, 8}), 1 << 20, ColorCode::Dirt, false);
    // The ground brush fills one layer, so even the largest radius gives 256 blocks and not the
    // whole creation.
    EXPECT_EQ(f.CountBlocks(), 16 * 16);
    f.blockEditor->FinishGround();
}

TEST_F(BrushStrokeTest, GetBlockCenterFromHitGivesTheFrontCellOrTheHitBlock) {
    f.Put({2, 3, 4}, ColorCode::Stone);
    f.Frame();
    const auto hit = f.editor->Raycast(f.ScreenOfFace({2, 3, 4}, SignedAxis::PosY));
    ASSERT_TRUE(hit);
    // The flag chooses the side of the touched face: false gives the empty cell in front, y = 4,
    // where drawing puts a block, and true gives the block that was hit, y = 3.
    const engine::Vector3 front = BlockEditor::GetBlockCenterFromHit(*hit, false);
    const engine::Vector3 inside = BlockEditor::GetBlockCenterFromHit(*hit, true);
    EXPECT_LT(glm::length(front - f.CellCenter({2, 4, 4})), 1e-4f);
    EXPECT_LT(glm::length(inside - f.CellCenter({2, 3, 4})), 1e-4f);
}

TEST_F(BrushStrokeTest, AStrokeThatChangedNothingStillAddsOneUndoStepThatChangesNothing) {
    f.Fill({6, 0, 6}, {10, 0, 10}, ColorCode::Stone);
    f.Frame();
    Use(Editor::Tool::PaintBlocks, 2, Shape::Sphere, ColorCode::Stone);
    const auto before = f.Snapshot();
    ASSERT_TRUE(f.Stroke({f.ScreenOfFace({8, 0, 8}, SignedAxis::PosY)}));
    ASSERT_EQ(f.stack().Count(), 1);
    EXPECT_TRUE(f.stack().PeekAction()->blocks->empty());
    // Undo takes the empty step off the stack like any other, so one undo is used up without a
    // visible effect.
    f.editor->UndoAction();
    EXPECT_EQ(f.stack().Count(), 0);
    EXPECT_EQ(f.Snapshot(), before);
}

TEST_F(BrushStrokeTest, EachTouchedChunkRebuildsItsMeshOnceInTheFrameAfterTheEdit) {
    // A 32-cell volume has 2 x 2 x 2 chunks; a radius-7 dab at the centre touches all eight, over a
    // thousand cell writes, yet each mesh is rebuilt exactly once.
    EditingFixture g(32);
    // Lets the meshes settle first, so that the versions read next do not include a rebuild left
    // over from setting up the scene.
    g.Frame();
    auto versions = [&] {
        std::vector<uint64_t> v;
        for (const auto& mesh : g.matrix->GetMeshes()) v.push_back(mesh->version());
        return v;
    };
    const auto before = versions();
    ASSERT_EQ(before.size(), 8u);
    // The dab covers cells 10 to 22 on each axis. The chunks meet at cell 16, so it has cells on
    // both sides of the border in all three directions.
    g.blockEditor->BeginLine(g.CellCenter({16, 16, 16}), 7, ColorCode::Stone, Shape::Sphere);
    EXPECT_EQ(versions(), before) << "nothing is rebuilt while the tool writes";
    g.Frame();
    const auto after = versions();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i] + 1) << "chunk " << i;
    // A second frame with no new writes must leave the versions alone, even though the line is
    // still open; a chunk that stayed marked as changed would rebuild again here.
    g.Frame();
    EXPECT_EQ(versions(), after);
    g.blockEditor->FinishLine();
}

}  // namespace
