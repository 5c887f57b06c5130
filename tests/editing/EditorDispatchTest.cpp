// Which target a press picks, what each tool is handed, and how presses, drags, releases and cancels
// leave the planes and the undo stack.
#include <gtest/gtest.h>

#include "editing/support/EditingFixture.h"

namespace {

using Tool = Editor::Tool;

// The scene holds one dirt block on the floor and one shape beside it, which gives the tests a
// block, a shape, the bare base and empty space to point at.
struct EditorDispatchTest : ::testing::Test {
    EditingFixture f;
    engine::GameObject* shape = nullptr;

    EditorDispatchTest() {
        f.Put({8, 0, 8}, ColorCode::Dirt);
        shape = &f.scene.CreateGameObject("Shape 0", &f.freeform->transform());
        // Placed away from the block, so that neither hides the other from the pointer.
        shape->transform().localPosition = {0.6f, 0.3f, -0.6f};
        shape->AddComponent<engine::BoxCollider>().size = engine::Vector3(0.2f);
        f.Frame();
    }
    void Select(Tool tool) {
        f.editor->SetSelectedTool(tool);
        // A frame runs after the selection, so a following press meets a settled scene.
        f.Frame();
    }
    engine::Vector2 OnBlock() const { return f.ScreenOfFace({8, 0, 8}, SignedAxis::PosY); }
    engine::Vector2 OnShape() const {
        // The box is 0.2 wide, so 0.1 towards negative z is the middle of the side facing the
        // camera.
        return f.ScreenOf(shape->transform().position() - engine::Vector3(0, 0, 0.1f));
    }
    // The creation spans -1 to 1, so this is its floor near a corner, far from the block at cell
    // (8, 0, 8).
    engine::Vector2 OnBase() const { return f.ScreenOf({-0.9f, -1.0f, -0.9f}); }
    engine::Vector2 OnSky() const { return {5.0f, EditingFixture::kScreenHeight - 5.0f}; }
    void ShowFreePlaneAt(const engine::Vector3& point) {
        f.Free().SetVisible(true);
        f.Free().SetPosition(point);
        // The plane has moved, so a frame passes before a test points at it.
        f.Frame();
    }
};

TEST_F(EditorDispatchTest, APressOnASceneControlReturnsTrueAndStartsNothing) {
    engine::GameObject& handle = f.scene.CreateGameObject("Handle", &f.root->transform());
    handle.layer = engine::Layers::SceneGUI;
    handle.transform().localPosition = {0.0f, 0.0f, -1.5f};
    handle.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.3f);
    f.Frame();
    Select(Tool::DrawBlocks);
    const auto before = f.Snapshot();
    // The front of the handle: its centre at -1.5 less half of its size of 0.3.
    const engine::Vector2 onHandle = f.ScreenOf({0.0f, 0.0f, -1.65f});
    // Confirms the setup, since a press that missed the handle could also leave the tool idle.
    ASSERT_TRUE(f.editor->OverSceneGUI(onHandle));
    EXPECT_TRUE(f.Press(onHandle));
    // The press is reported as taken although no tool runs, so true from a press does not mean
    // that an action began.
    EXPECT_EQ(f.editor->ActiveTool(), Tool::None);
    // The control shows a plane of its own during the press; the release leaves that to the control.
    f.Free().SetVisible(true);
    f.Release();
    EXPECT_TRUE(f.Free().Visible());
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 0);
}

TEST_F(EditorDispatchTest, APressOnNothingReturnsFalse) {
    Select(Tool::DrawBlocks);
    EXPECT_FALSE(f.Press(OnSky()));
    EXPECT_EQ(f.editor->ActiveTool(), Tool::None);
}

TEST_F(EditorDispatchTest, WithThePlaneShownAPressOutsideTheCubeReturnsFalseEvenOverABlock) {
    Select(Tool::DrawBlocks);
    // Stops the plane from turning with the camera, so the normal set next stays as given.
    f.Free().followCamera = false;
    f.Free().SetNormal({0, 0, -1});
    // z = -1.5 lies in front of the creation, which ends at -1. The shown plane decides the press,
    // so the block behind it is not considered.
    ShowFreePlaneAt({0.0f, 0.0f, -1.5f});
    EXPECT_FALSE(f.Press(OnBlock()));
    // Only the dirt block of the fixture is left, so nothing was drawn.
    EXPECT_EQ(f.CountBlocks(), 1);
}

TEST_F(EditorDispatchTest, ToolsWithoutAPlaneEntryStartNothingOnTheShownPlaneButKeepTheDrag) {
    for (Tool tool : {Tool::EraseShape, Tool::TranslateShape, Tool::RotateShape, Tool::PaintShape,
                      Tool::MountainBuilder, Tool::MountainBreaker, Tool::ExtrudeBlocks, Tool::FillBlocks,
                      Tool::MoveBlocks, Tool::CopyBlocks, Tool::RotateBlocks, Tool::Eyedropper}) {
        Select(tool);
        // The empty cell right above the dirt block, so the block lies under the pointer too and
        // would be a target if the plane were hidden.
        ShowFreePlaneAt(f.CellCenter({8, 1, 8}));
        const auto before = f.Snapshot();
        const ColorCode kind = f.editor->SelectedColorCode;
        // True although nothing starts: the press lies on the plane inside the cube, so it is
        // taken, and the drag and release that follow must do nothing.
        EXPECT_TRUE(f.Press(OnBlock())) << static_cast<int>(tool);
        EXPECT_EQ(f.editor->ActiveTool(), Tool::None) << static_cast<int>(tool);
        f.DragTo(OnBlock() + engine::Vector2(40.0f, 0.0f));
        f.Release();
        f.Frame();
        EXPECT_EQ(f.Snapshot(), before) << static_cast<int>(tool);
        // Matters for the eyedropper, which would otherwise have picked the dirt block under the
        // pointer.
        EXPECT_EQ(f.editor->SelectedColorCode, kind);
        EXPECT_EQ(f.stack().Count(), 0);
        EXPECT_TRUE(f.freeformTools.calls.empty());
    }
}

TEST_F(EditorDispatchTest, PressTargetsPerTool) {
    // Tool, where the press lands, whether it starts the tool.
    struct Case {
        Tool tool;
        const char* where;
        bool starts;
    };
    // Tools that work on existing blocks refuse the bare base, yet erasing and painting start on a
    // shown plane, because the plane supplies the cell. Moving starts over a shape, and no tool at
    // all starts nothing even on a block.
    const Case cases[] = {
        {Tool::DrawBlocks, "base", true},     {Tool::EraseBlocks, "base", false},
        {Tool::PaintBlocks, "base", false},   {Tool::MountainBuilder, "base", true},
        {Tool::ExtrudeBlocks, "base", false}, {Tool::FillBlocks, "base", false},
        {Tool::Eyedropper, "base", true},     {Tool::DrawObject, "base", true},
        {Tool::PolylineBrush, "base", true},  {Tool::MoveBlocks, "shape", true},
        {Tool::FillBlocks, "block", true},    {Tool::None, "block", false},
        {Tool::EraseBlocks, "plane", true},   {Tool::PaintBlocks, "plane", true},
        {Tool::DrawObject, "plane", true},
    };
    for (const Case& c : cases) {
        // A new scene per case, so a plane, shape or tool left by one case cannot affect the next.
        // The fixture's own scene is not used.
        EditingFixture g;
        g.editor->freeformEditor = nullptr;  // the shape tools do nothing without the freeform tools
        g.editor->SetSelectedTool(c.tool);
        g.editor->SelectedObject = static_cast<int>(ChestObject::TreePackBirch);
        g.Put({8, 0, 8}, ColorCode::Dirt);
        g.Frame();
        // The base is the default target; the other kinds of target replace it below.
        engine::Vector2 at = g.ScreenOf({-0.9f, -1.0f, -0.9f});
        if (std::string(c.where) == "block") at = g.ScreenOfFace({8, 0, 8}, SignedAxis::PosY);
        if (std::string(c.where) == "plane") {
            g.Free().SetVisible(true);
            g.Free().SetPosition(g.CellCenter({8, 1, 8}));
            g.Frame();
            at = g.ScreenOf(g.CellCenter({8, 1, 8}));
        }
        if (std::string(c.where) == "shape") {
            auto& s = g.scene.CreateGameObject("Shape 0", &g.freeform->transform());
            s.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.2f);
            g.Frame();
            // The shape sits at the origin with a size of 0.2, so its front is at z = -0.1.
            at = g.ScreenOf({0.0f, 0.0f, -0.1f});
        }
        // The press is taken in every case; only whether a tool became active differs.
        EXPECT_TRUE(g.Press(at)) << c.where << " " << static_cast<int>(c.tool);
        EXPECT_EQ(g.editor->ActiveTool() != Tool::None, c.starts)
            << c.where << " " << static_cast<int>(c.tool);
        // Ends a started action before the scene is destroyed.
        g.Cancel();
    }
}

TEST_F(EditorDispatchTest, EyedropperPicksBlocksAndTheGroundIgnoresShapesAndCancelRestores) {
    Select(Tool::Eyedropper);
    // A kind that none of the targets has, so a pick and a restore can both be told apart from no
    // change.
    f.editor->SelectedColorCode = ColorCode::Glass;
    ASSERT_TRUE(f.Press(OnShape()));
    EXPECT_EQ(f.editor->SelectedColorCode, ColorCode::Glass) << "a shape is no block";
    f.DragTo(OnBlock());
    EXPECT_EQ(f.editor->SelectedColorCode, ColorCode::Dirt);
    // The base holds no block, but the eyedropper reads it as grass.
    f.DragTo(OnBase());
    EXPECT_EQ(f.editor->SelectedColorCode, ColorCode::GrassBlock);
    f.DragTo(OnSky());
    EXPECT_EQ(f.editor->SelectedColorCode, ColorCode::GrassBlock) << "nothing under the pointer";
    // Cancelling goes back to the kind selected at the press, not to the one picked just before.
    f.Cancel();
    EXPECT_EQ(f.editor->SelectedColorCode, ColorCode::Glass);

    ASSERT_TRUE(f.Press(OnBase()));
    EXPECT_EQ(f.editor->SelectedColorCode, ColorCode::GrassBlock);
    // A release, in contrast, keeps the pick, and choosing a kind leaves no undo record.
    f.Release();
    EXPECT_EQ(f.editor->SelectedColorCode, ColorCode::GrassBlock);
    EXPECT_EQ(f.stack().Count(), 0);
}

TEST_F(EditorDispatchTest, FillReleasedOverEmptySpacePushesNothing) {
    Select(Tool::FillBlocks);
    ASSERT_TRUE(f.Press(OnBlock()));
    f.Release();  // at the press point: over the block
    EXPECT_EQ(f.stack().Count(), 1);
    ASSERT_TRUE(f.Press(OnBlock()));
    // The press was on a block, so the tool did start; where the pointer is at the release decides
    // whether anything is filled.
    f.DragTo(OnSky());
    f.Release();
    EXPECT_EQ(f.stack().Count(), 1);
    ASSERT_TRUE(f.Press(OnBlock()));
    f.DragTo(OnShape());
    f.Release();
    EXPECT_EQ(f.stack().Count(), 1) << "a shape under the release is not a block either";
}

TEST_F(EditorDispatchTest, SelectingAToolSetsRightAnglesForSomeToolsAndHidesEveryPlane) {
    struct Case {
        Tool tool;
        int forced;  // 1 true, 0 false, -1 unchanged
    };
    const Case cases[] = {{Tool::DrawBlocks, 1},      {Tool::EraseBlocks, 1},    {Tool::PaintBlocks, 1},
                          {Tool::MoveBlocks, 1},      {Tool::CopyBlocks, 1},     {Tool::MountainBuilder, 0},
                          {Tool::MountainBreaker, 0}, {Tool::FillBlocks, -1},    {Tool::RotateBlocks, -1},
                          {Tool::ExtrudeBlocks, -1},  {Tool::PolylineBrush, -1}, {Tool::Eyedropper, -1}};
    for (const Case& c : cases)
        for (bool start : {false, true}) {
            f.Free().forceRightAngles = start;
            // All planes are shown first so that hiding them can be observed.
            for (ActivitySurface* s : f.surfaces->activitySurfaces) s->SetVisible(true);
            f.editor->SetSelectedTool(c.tool);
            EXPECT_EQ(f.editor->SelectedTool(), c.tool);
            // A negative entry expects the starting value back, otherwise 1 means true and 0 means
            // false.
            EXPECT_EQ(f.Free().forceRightAngles, c.forced < 0 ? start : c.forced == 1)
                << static_cast<int>(c.tool);
            for (ActivitySurface* s : f.surfaces->activitySurfaces) EXPECT_FALSE(s->Visible());
        }
}

TEST_F(EditorDispatchTest, AGroundStrokeFreesThePlaneFromRightAnglesUntilItIsReleased) {
    Select(Tool::MountainBuilder);
    EXPECT_FALSE(f.Free().forceRightAngles);
    f.editor->BlockBrushRadius = 1;
    ASSERT_TRUE(f.Press(OnBlock()));
    EXPECT_FALSE(f.Free().forceRightAngles);
    f.Release();
    // The release turns right angles on, although selecting this tool had turned them off and the
    // tool is still selected.
    EXPECT_TRUE(f.Free().forceRightAngles);
    // A brush radius of 1 still fills the cell above the pressed block.
    EXPECT_EQ(f.At({8, 1, 8}), ColorCode::Stone);
}

TEST_F(EditorDispatchTest, FinishAndCancelPutThePlaneBackAsItWasWhenTheActionBegan) {
    Select(Tool::DrawBlocks);
    f.editor->BlockBrushRadius = 1;
    ASSERT_TRUE(f.Press(OnBlock()));
    EXPECT_TRUE(f.Free().Visible()) << "drawing shows the plane";
    f.Cancel();
    // The plane was hidden when the press came, so the cancel hides it again.
    EXPECT_FALSE(f.Free().Visible());

    Select(Tool::ExtrudeBlocks);
    ASSERT_TRUE(f.Press(OnBlock()));
    // Extruding holds the plane still for the length of the drag; the release restores both the
    // following and the hidden state.
    EXPECT_FALSE(f.Free().followCamera);
    f.Release();
    EXPECT_TRUE(f.Free().followCamera);
    EXPECT_FALSE(f.Free().Visible());

    // Shown at the start: stays shown.
    Select(Tool::DrawBlocks);
    ShowFreePlaneAt(f.CellCenter({8, 3, 8}));
    ASSERT_TRUE(f.Press(f.ScreenOf(f.CellCenter({8, 3, 8}))));
    f.Release();
    EXPECT_TRUE(f.Free().Visible());
}

TEST_F(EditorDispatchTest, ContinueWithoutAnActionDoesNothing) {
    Select(Tool::DrawBlocks);
    const auto before = f.Snapshot();
    // No press came before, so both calls must return without touching the blocks or the undo
    // stack, even with valid points.
    f.editor->ContinueAction(OnBlock(), OnBase());
    f.editor->FinishAction(OnBase());
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 0);
}

TEST_F(EditorDispatchTest, DepthSliderPutsThePlaneThroughTheCentresOfTheChosenLayer) {
    // size 16: value -> layer index; the plane's distance is minus the layer centre.
    const std::pair<float, int> cases[] = {{-1.0f, 0}, {0.0f, 8}, {1.0f, 15}, {-0.95f, 0}, {0.3f, 10}};
    for (auto [value, index] : cases) {
        // Selecting the tool hides every plane, so the plane found visible below was shown by the
        // slider and not by the previous round.
        Select(Tool::DrawBlocks);
        f.editor->SetActivitySurfaceDepth(value);
        // For 0.3 the index is (0.3 + 1) / 2 * 16 = 10.4, cut to 10, and the layer centre is 10.5
        // * 2 / 16 - 1 = 0.3125, so the depth is -0.3125. A value of 1 would give index 16 and is
        // held at 15.
        EXPECT_FLOAT_EQ(f.Free().Depth(), -((index + 0.5f) * 2.0f / 16.0f - 1.0f)) << value;
        EXPECT_TRUE(f.Free().Visible());
        Select(Tool::CopyBlocks);
        f.editor->SetActivitySurfaceDepth(value);
        // Copying works with the axis plane, so the slider must move that one and leave the free
        // plane hidden.
        EXPECT_FLOAT_EQ(f.AxisY().Depth(), -((index + 0.5f) * 2.0f / 16.0f - 1.0f)) << value;
        EXPECT_TRUE(f.AxisY().Visible());
        EXPECT_FALSE(f.Free().Visible());
    }
}

TEST_F(EditorDispatchTest, ToggleFlipsRightAngles) {
    f.Free().forceRightAngles = false;
    f.editor->ToggleActivitySurfaceForceRightAngles();
    EXPECT_TRUE(f.Free().forceRightAngles);
    f.editor->ToggleActivitySurfaceForceRightAngles();
    EXPECT_FALSE(f.Free().forceRightAngles);
}

TEST_F(EditorDispatchTest, UndoSendsEachRecordToThePartThatMadeIt) {
    f.editor->UndoAction();  // empty: nothing
    // Three records go on the stack: a shape, a block change and one with an unknown handler. They
    // come off in the opposite order.
    auto shapeRecord = ActionStack::NewShapeAction(shape);
    f.stack().PushAction(shapeRecord);
    f.stack().PushAction(
        ActionStack::ModifyBlocksAction(std::vector{PositionBlock(ColorCode::Clear, 8, 0, 8)}));
    auto stray = ActionStack::ModifyBlocksAction(std::vector{PositionBlock(ColorCode::GoldBlock, 0, 0, 0)});
    // Outside the handlers the editor knows. The record must still leave the stack, or it would
    // block the ones below it.
    stray->handler = static_cast<ActionStack::ActionHandler>(7);
    f.stack().PushAction(stray);

    f.editor->UndoAction();  // unknown handler: consumed and ignored
    EXPECT_EQ(f.stack().Count(), 2);
    // The ignored record names gold for this cell, so an empty cell proves that it was not
    // applied.
    EXPECT_EQ(f.At({0, 0, 0}), ColorCode::Clear);
    f.editor->UndoAction();
    EXPECT_EQ(f.At({8, 0, 8}), ColorCode::Clear);
    EXPECT_TRUE(f.freeformTools.undone.empty());
    f.editor->UndoAction();
    ASSERT_EQ(f.freeformTools.undone.size(), 1u);
    // The freeform tools receive the very record that was pushed, not a copy.
    EXPECT_EQ(f.freeformTools.undone[0], shapeRecord);
    EXPECT_EQ(f.stack().Count(), 0);
}

TEST_F(EditorDispatchTest, ClearEmptiesShapesBlocksAndHistory) {
    // Gives the stack something to lose, so that the count of 0 below means something.
    f.stack().PushAction(ActionStack::ModifyBlocksAction(std::nullopt));
    f.editor->Clear();
    EXPECT_EQ(f.CountBlocks(), 0);
    EXPECT_EQ(f.stack().Count(), 0);
    EXPECT_EQ(f.freeformTools.calls, std::vector<std::string>{"Clear"});
}

TEST_F(EditorDispatchTest, ANewTubeFollowsThePlanePointsAndBecomesOneRecord) {
    Select(Tool::PolylineBrush);
    ASSERT_TRUE(f.Press(OnBlock()));
    EXPECT_TRUE(f.Free().Visible());
    f.Frame();
    // The press position, kept so that the plane can be asked about the same two points after the
    // drag.
    const engine::Vector2 a = f.last, b = a + engine::Vector2(30.0f, 10.0f);
    f.DragTo(b);
    f.Release();
    EXPECT_EQ(f.freeformTools.calls,
              (std::vector<std::string>{"BeginNewShape", "ContinueNewShape", "FinishNewShape"}));
    ASSERT_EQ(f.freeformTools.points.size(), 3u);
    // The first point comes from the block surface under the pointer, hence a tolerance; the next
    // two are compared exactly with the plane.
    EXPECT_LT(glm::length(f.freeformTools.points[0] - f.FaceCenter({8, 0, 8}, SignedAxis::PosY)), 0.02f);
    // The drag supplies the plane points under both the old and the new pointer position.
    EXPECT_EQ(f.freeformTools.points[1], *f.Free().Raycast(a, false));
    EXPECT_EQ(f.freeformTools.points[2], *f.Free().Raycast(b, false));
    EXPECT_EQ(f.stack().Count(), 1);
    EXPECT_FALSE(f.Free().Visible());

    ASSERT_TRUE(f.Press(OnBase()));
    f.Cancel();
    EXPECT_EQ(f.freeformTools.calls.back(), "CancelNewShape");
    // The cancelled tube adds no record; the one counted is from the finished tube above.
    EXPECT_EQ(f.stack().Count(), 1);
}

TEST_F(EditorDispatchTest, ShapeToolsGetTheObjectUnderThePointer) {
    f.Free().SetVisible(false);
    Select(Tool::TranslateShape);
    ASSERT_TRUE(f.Press(OnShape()));
    const engine::Vector2 a = f.last, b = a + engine::Vector2(20.0f, 0.0f);
    f.DragTo(b);
    f.Release();
    EXPECT_EQ(
        f.freeformTools.calls,
        (std::vector<std::string>{"BeginTranslateShape", "ContinueTranslateShape", "FinishTranslateShape"}));
    EXPECT_EQ(f.freeformTools.objects.front(), shape);
    // A translation is passed on as the difference between two plane points, so where on the shape
    // the press landed makes no difference.
    EXPECT_EQ(f.freeformTools.points.back(), *f.Free().Raycast(b, false) - *f.Free().Raycast(a, false));

    // The recorder keeps adding up, so it is emptied before the next tool's calls are compared.
    f.freeformTools.calls.clear();
    f.freeformTools.objects.clear();
    Select(Tool::PaintShape);
    ASSERT_TRUE(f.Press(OnShape()));
    f.DragTo(OnBlock());
    f.Release();  // over the dirt block: the object hit is the chunk
    ASSERT_EQ(f.freeformTools.calls,
              (std::vector<std::string>{"BeginPaintShape", "ContinuePaintShape", "FinishPaintShape"}));
    EXPECT_EQ(f.freeformTools.screenPoints.back(), OnBlock());
    // The object handed over need not be a shape: telling a shape from a block chunk is left to
    // the freeform tools.
    EXPECT_EQ(f.freeformTools.objects.back()->layer, engine::Layers::Blocks);

    f.freeformTools.calls.clear();
    Select(Tool::EraseShape);
    ASSERT_TRUE(f.Press(OnShape()));
    f.DragTo(OnSky());
    f.Release();
    EXPECT_EQ(f.freeformTools.calls, (std::vector<std::string>{"BeginEraseShape", "ContinueEraseShape"}))
        << "a release over nothing finishes nothing";
    // One record each from translating and painting; the erase that ended over nothing adds none.
    EXPECT_EQ(f.stack().Count(), 2);
}

TEST_F(EditorDispatchTest, WithoutFreeformToolsTheShapeToolsDoNothing) {
    // The recording tools still exist in the fixture but are detached, so any call that reaches
    // them shows up in the last check.
    f.editor->freeformEditor = nullptr;
    for (Tool tool :
         {Tool::PolylineBrush, Tool::EraseShape, Tool::TranslateShape, Tool::RotateShape, Tool::PaintShape}) {
        Select(tool);
        // The press still counts as taken, for each tool in the list, although there is nothing to
        // carry it out.
        ASSERT_TRUE(f.Press(OnShape()));
        f.DragTo(OnBlock());
        f.Release();
        // A second press ends in a cancel, since finishing and cancelling both have to cope with
        // the missing tools.
        ASSERT_TRUE(f.Press(OnShape()));
        f.Cancel();
    }
    EXPECT_EQ(f.stack().Count(), 0);
    // Undoing a shape record and clearing would normally go to the freeform tools, so both are
    // tried without them.
    f.stack().PushAction(ActionStack::NewShapeAction(shape));
    f.editor->UndoAction();
    f.editor->Clear();
    EXPECT_TRUE(f.freeformTools.calls.empty());
}

TEST_F(EditorDispatchTest, RaycastSeesOnlyBlocksAndShapes) {
    // The ground and the preview matrix have chunk colliders too, on other layers.
    f.temporary->SetColorCode(8, 8, 2, ColorCode::Stone);
    f.Frame();
    const auto throughPreview = f.editor->Raycast(f.ScreenOf(f.CellCenter({8, 8, 2})));
    // A hit on something else behind the preview would be allowed; only an object below the
    // preview matrix is ruled out.
    EXPECT_FALSE(throughPreview &&
                 throughPreview->gameObject().transform().IsChildOf(f.temporary->transform()));
    const auto onGround = f.editor->Raycast(OnBase());
    EXPECT_FALSE(onGround.has_value());
    const auto onBlock = f.editor->Raycast(OnBlock());
    ASSERT_TRUE(onBlock);
    // Blocks and shapes both come back as hits, so callers need IsBlockHit to tell them apart.
    EXPECT_TRUE(Editor::IsBlockHit(*onBlock));
    const auto onShape = f.editor->Raycast(OnShape());
    ASSERT_TRUE(onShape);
    EXPECT_FALSE(Editor::IsBlockHit(*onShape));
    EXPECT_EQ(&onShape->gameObject(), shape);
}

}  // namespace
