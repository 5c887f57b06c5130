// The freeform tools driven the way the app drives them: presses, drags and releases at screen positions
// through the editor and a real camera, and undo through the editor's stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "freeform/support/FreeformFixture.h"
#include "storage/CreationFile.h"

namespace {

using Tool = Editor::Tool;
using engine::Vector2;
using engine::Vector3;

// Helpers that turn a tube into pointer gestures. Positions are worked out anew from the tube's
// current mesh and transform on each call, so a gesture still lands on a tube that has been moved
// or turned.
struct FreeformEditorTest : ::testing::Test {
    FreeformFixture f;

    FreeformEditor& ff() const { return *f.freeformEditor; }
    // Counts instead of merely searching, so that a tube listed twice is noticed. Only pointer
    // values are compared, so the object itself is not touched.
    int Listed(engine::GameObject* object) const {
        return static_cast<int>(std::count(ff().Shapes().begin(), ff().Shapes().end(), object));
    }
    Vector2 On(const engine::GameObject* tube) const { return f.ScreenOf(RenderedCentre(*tube)); }
    // Mesh bounds are in the tube's own space, and the transform takes their centre into the
    // world. Using the object's position would miss: points are stored as drawn, so a tube drawn
    // far from the origin still has its object at zero.
    static Vector3 RenderedCentre(const engine::GameObject& tube) {
        const engine::Bounds& b = tube.GetComponent<engine::MeshFilter>()->mesh->bounds();
        return tube.transform().TransformPoint(b.Center());
    }
    // Press on the tube, drag a pixel, release over it.
    void Tap(engine::GameObject* tube) {
        f.Press(On(tube));
        // The extra pixel makes this a press, a drag and a release, the sequence a finger
        // produces, while staying on the tube.
        f.DragTo(On(tube) + Vector2(1, 0));
        f.Release();
        f.Frame();
    }
    // Press on the tube and drag so that the pointer's point on the free plane moves by `step` world units,
    // `steps` times.
    void DragAlongPlane(engine::GameObject* tube, const Vector3& step, int steps) {
        f.Press(On(tube));
        // Starts at the point where the pointer meets the plane, so the first step is measured
        // from the press itself. Adding steps in world units and projecting them back gives a
        // known total: four steps of 0.05 move the point by 0.2.
        Vector3 point = f.PlanePoint(On(tube));
        for (int i = 0; i < steps; ++i) {
            point += step;
            f.DragTo(f.ScreenOf(point));
            // A frame per step lets the scene follow, so the tool sees a real drag in several
            // parts and not one jump.
            f.Frame();
        }
        f.Release();
        f.Frame();
    }
};

TEST(FreeformEditorSceneTest, TheEditorFindsTheFreeformEditorOnItsFreeformChild) {
    engine::Scene scene("Editor");
    engine::GameObject& root = scene.CreateGameObject("Creation");
    root.AddComponent<Creation>();
    Editor& editor = root.AddComponent<Editor>();
    // The child must carry this exact name and hang below the editor's object, since that is how
    // the editor is expected to find it.
    auto& freeform =
        scene.CreateGameObject(FreeformEditor::kObjectName, &root.transform()).AddComponent<FreeformEditor>();
    // The links are made when the components start, so they can be checked only after a frame has
    // run.
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(editor.FreeformEditor(), &freeform);
    EXPECT_EQ(freeform.Creation(), root.GetComponent<Creation>());
}

TEST_F(FreeformEditorTest, AStrokeDrawsATubeWithTheEditorsKindShapeAndRadius) {
    f.Select(Tool::PolylineBrush);
    f.editor->SelectedColorCode = ColorCode::ConcreteCyan;
    f.editor->PolylineShape = PolylineShape::Star;
    f.editor->PolylineBrushRadius = 0.07f;
    const Vector2 start = f.ScreenOf({0.0f, -1.0f, -0.5f});
    std::vector<Vector2> path;
    // Seven positions from the start to 150 pixels across and 60 up or down the screen's second
    // axis, far enough apart to give several points.
    for (int i = 0; i <= 6; ++i) path.push_back(start + Vector2(25.0f * i, 10.0f * i));
    ASSERT_TRUE(f.Stroke(path));

    ASSERT_EQ(ff().Shapes().size(), 1u);
    engine::GameObject* tube = ff().Shapes()[0];
    EXPECT_EQ(tube->name, "Shape 0");
    EXPECT_EQ(tube->tag, Polyline::kTag);
    EXPECT_EQ(tube->layer, engine::Layers::Freeform);
    EXPECT_EQ(&tube->transform().parent()->gameObject(), f.freeform);
    const Polyline& polyline = FreeformFixture::TubeOf(tube);
    EXPECT_EQ(polyline.ColorCode(), ColorCode::ConcreteCyan);
    EXPECT_EQ(polyline.Shape(), PolylineShape::Star);
    // Fewer points than positions are allowed, since a position too close to the last point is
    // left out; the loop checks that the rest keep the minimum distance.
    ASSERT_GE(polyline.PolylinePoints().size(), 5u);
    for (size_t i = 0; i < polyline.PolylinePoints().size(); ++i) {
        EXPECT_FLOAT_EQ(polyline.PolylinePoints()[i].radius, 0.07f);
        if (i > 0) {
            EXPECT_GE(glm::distance(polyline.PolylinePoints()[i].position,
                                    polyline.PolylinePoints()[i - 1].position),
                      FreeformEditor::kStrokeStep);
        }
    }
    // The whole stroke makes a single record, however many points it has, so one undo removes the
    // tube.
    ASSERT_EQ(f.stack().Count(), 1);
    EXPECT_EQ(f.stack().PeekAction()->type, ActionStack::ActionType::NewShape);
    EXPECT_EQ(f.stack().PeekAction()->gameObject, tube);
    EXPECT_FALSE(f.Free().Visible()) << "the plane shown for the stroke goes again";
    // The tube is what the pointer now finds there.
    const auto hit = f.editor->Raycast(On(tube));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), tube);
}

// Numbers are handed out when a stroke begins and are not given back on cancel: three strokes take
// 0 to 2, the cancelled one uses up 3, and the next becomes "Shape 4". Names therefore stay
// unique.
TEST_F(FreeformEditorTest, TubesAreNumberedInDrawingOrderAndACancelledOneKeepsItsNumber) {
    f.Select(Tool::PolylineBrush);
    const Vector2 start = f.ScreenOf({0.0f, -1.0f, -0.5f});
    auto stroke = [&] { f.Stroke({start, start + Vector2(60, 0), start + Vector2(120, 0)}); };
    stroke();
    stroke();
    stroke();
    f.Press(start);
    f.DragTo(start + Vector2(60, 0));
    // The tube under construction exists from the start of the stroke but joins the list only when
    // finished, so it has to be fetched here.
    engine::GameObject* cancelled = ff().CurrentShape();
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->name, "Shape 3");
    f.Cancel();
    f.Frame();
    // The object is gone after the frame. The pointer may still be passed to IsOwnShape, which is
    // the way to ask, but must not be followed.
    EXPECT_FALSE(ff().IsOwnShape(cancelled)) << "destroyed";
    stroke();
    std::vector<std::string> names;
    for (engine::GameObject* tube : ff().Shapes()) names.push_back(tube->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Shape 0", "Shape 1", "Shape 2", "Shape 4"}));
    EXPECT_EQ(f.stack().Count(), 4) << "the cancelled stroke pushed nothing";
    EXPECT_EQ(f.freeform->transform().childCount(), 4);
}

// Calls the freeform editor directly, because the pointer path would finish or cancel a stroke
// before starting the next. Beginning again must drop the unfinished tube, or it would stay in the
// scene without a record that could undo it.
TEST_F(FreeformEditorTest, ATubeLeftUnfinishedIsDroppedWhenAnotherBegins) {
    ff().BeginNewShape({0, 0, 0}, 0.1f, ColorCode::ConcreteRed, PolylineShape::Circle);
    engine::GameObject* unfinished = ff().CurrentShape();
    ff().BeginNewShape({0, 0.5f, 0}, 0.1f, ColorCode::ConcreteRed, PolylineShape::Circle);
    EXPECT_FALSE(ff().IsOwnShape(unfinished));
    const ActionStack::ActionPtr record = ff().FinishNewShape();
    ASSERT_TRUE(record);
    EXPECT_EQ(ff().Shapes(), std::vector<engine::GameObject*>{record->gameObject});
    EXPECT_EQ(ff().FinishNewShape(), nullptr) << "nothing is being drawn any more";
    f.Frame();
    // Children are counted after a frame, which gives the dropped tube time to leave the
    // hierarchy.
    EXPECT_EQ(f.freeform->transform().childCount(), 1);
}

TEST_F(FreeformEditorTest, AStrokeThatNeverMovesFarEnoughIsOnePointShownAsItsTwoCaps) {
    f.Select(Tool::PolylineBrush);
    f.editor->PolylineShape = PolylineShape::Hexagon;
    const Vector2 start = f.ScreenOf({0.0f, -1.0f, -0.5f});
    // Both moves together stay below the stroke's minimum step, so only the point placed by the
    // press is kept.
    f.Stroke({start, start + Vector2(1, 0), start + Vector2(2, 1)});
    ASSERT_EQ(ff().Shapes().size(), 1u);
    const Polyline& tube = FreeformFixture::TubeOf(ff().Shapes()[0]);
    EXPECT_EQ(tube.PolylinePoints().size(), 1u);
    EXPECT_EQ(tube.Mesh()->triangleCount(), 8 * 6);
}

// What undo must give back of a tube.
struct TubeState {
    bool exists = false, active = false;
    int listed = 0;
    std::string name;
    ColorCode code = ColorCode::Clear;
    Vector3 position{0.0f};
    engine::Quaternion rotation{1, 0, 0, 0};
    std::vector<PolylinePoint> points;
    bool operator==(const TubeState&) const = default;
};

TEST_F(FreeformEditorTest, UndoPutsEachShapeEditBackExactly) {
    // A case is a tool and the gesture that makes one edit with it; the loop below applies the
    // same undo and redo checks to each.
    struct Case {
        const char* name;
        Tool tool;
        std::function<void(FreeformEditorTest&, engine::GameObject*)> gesture;
    };
    const std::vector<Case> cases = {
        {"erase", Tool::EraseShape, [](FreeformEditorTest& t, engine::GameObject* tube) { t.Tap(tube); }},
        {"paint", Tool::PaintShape,
         [](FreeformEditorTest& t, engine::GameObject* tube) {
             t.f.editor->SelectedColorCode = ColorCode::ConcreteBlue;
             t.Tap(tube);
         }},
        {"move", Tool::TranslateShape,
         [](FreeformEditorTest& t, engine::GameObject* tube) {
             t.DragAlongPlane(tube, {0.05f, 0, 0}, 4);
         }},
        {"turn", Tool::RotateShape,
         [](FreeformEditorTest& t, engine::GameObject* tube) {
             t.DragAlongPlane(tube, {0.05f, 0, 0}, 6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* tube = f.DrawBar({0.3f, 0.2f, 0.0f});
        auto state = [&] {
            TubeState s;
            s.exists = ff().IsOwnShape(tube);
            // A tube that no longer exists is reported with default values, because reading on
            // would follow a dead pointer.
            if (!s.exists) return s;
            s.active = tube->activeSelf();
            s.listed = Listed(tube);
            s.name = tube->name;
            s.code = FreeformFixture::TubeOf(tube).ColorCode();
            s.position = tube->transform().position();
            s.rotation = tube->transform().rotation();
            s.points = FreeformFixture::TubeOf(tube).PolylinePoints();
            return s;
        };
        const TubeState before = state();
        // Taken after the bar is drawn, so the record of the drawing itself is already in the
        // count.
        const int records = f.stack().Count();
        f.Select(c.tool);
        c.gesture(*this, tube);
        // One record per gesture, though the move drags four times and the turn six: undo goes
        // back to the state before the press and not to the last drag.
        ASSERT_EQ(f.stack().Count(), records + 1);
        EXPECT_EQ(f.stack().PeekAction()->gameObject, tube);
        // Without this check, a gesture that did nothing would pass the undo test as well.
        EXPECT_NE(state(), before) << "the gesture changed the tube";
        EXPECT_FALSE(FreeformFixture::TubeOf(tube).Selected());
        const TubeState after = state();
        // Undo takes the record off the stack, so it is held here to compare it by identity once
        // redo has put it back.
        const ActionStack::ActionPtr record = f.stack().PeekAction();
        f.editor->UndoAction();
        f.Frame();
        EXPECT_EQ(state(), before);
        EXPECT_EQ(f.stack().Count(), records);
        // Redo gives the edit back exactly, and the same record returns to the stack.
        ASSERT_TRUE(f.editor->CanRedo());
        f.editor->Redo();
        f.Frame();
        EXPECT_EQ(state(), after);
        EXPECT_EQ(f.stack().PeekAction(), record);
        // Undoing a second time shows that redo left the record able to undo again.
        f.editor->UndoAction();
        f.Frame();
        EXPECT_EQ(state(), before);
        // The plane used by a drag can stay visible; hiding it gives the next case the same start
        // as this one.
        f.Free().SetVisible(false);
        f.Frame();
    }
}

TEST_F(FreeformEditorTest, RedoBringsBackTheSameUndoneTubeAndTheSavePointKnowsIt) {
    engine::GameObject* tube = f.DrawBar();
    const std::vector<PolylinePoint> points = FreeformFixture::TubeOf(tube).PolylinePoints();
    // Marks the present position in the history as saved. Undo steps away from it and redo returns
    // to it, so the modified state must depend on where the stack stands and not on whether
    // anything has happened since.
    f.stack().SetModifiedSinceLastSave(false);
    f.editor->UndoAction();
    f.Frame();
    EXPECT_TRUE(f.stack().ModifiedSinceLastSave());
    EXPECT_EQ(Listed(tube), 0);
    f.editor->Redo();
    f.Frame();
    EXPECT_FALSE(f.stack().ModifiedSinceLastSave()) << "back at the saved edit";
    EXPECT_TRUE(tube->activeSelf());
    // The pointer from before the undo is still good: redo shows the same object again and does
    // not build a copy, so older records that refer to it keep working.
    EXPECT_EQ(Listed(tube), 1);
    EXPECT_EQ(FreeformFixture::TubeOf(tube).PolylinePoints(), points);
    EXPECT_FALSE(f.editor->CanRedo());
}

// Undo hides the tube for redo; the next edit, which ends redo, destroys it.
TEST_F(FreeformEditorTest, UndoingTheDrawingOfATubeUnlistsItAndTheNextEditDestroysIt) {
    engine::GameObject* kept = f.DrawBar({0.0f, 0.5f, 0.0f});
    engine::GameObject* tube = f.DrawBar();
    ASSERT_EQ(ff().Shapes().size(), 2u);
    f.editor->UndoAction();
    f.Frame();
    EXPECT_EQ(ff().Shapes(), std::vector<engine::GameObject*>{kept});
    // Reading the tube is still allowed here, since undo has only hidden it.
    EXPECT_FALSE(tube->activeSelf());
    // Drawing pushes a new record, which drops what could be redone. The hidden tube was held only
    // for that, so it is destroyed now; keeping it would leave an unreachable child in the scene.
    engine::GameObject* next = f.DrawBar({0.0f, -0.5f, 0.0f});
    f.Frame();
    EXPECT_FALSE(ff().IsOwnShape(tube));
    EXPECT_EQ(ff().Shapes(), (std::vector<engine::GameObject*>{kept, next}));
    EXPECT_EQ(f.freeform->transform().childCount(), 2);
}

TEST_F(FreeformEditorTest, EraseUndoAndEraseAgainWorkOnTheSameObject) {
    engine::GameObject* tube = f.DrawBar();
    const std::vector<PolylinePoint> points = FreeformFixture::TubeOf(tube).PolylinePoints();
    f.Select(Tool::EraseShape);
    Tap(tube);
    EXPECT_FALSE(tube->activeSelf());
    EXPECT_EQ(Listed(tube), 0);
    EXPECT_FALSE(f.editor->Raycast(On(tube))) << "a hidden tube is not picked";
    // Erasing only hides and unlists the tube, so undo can bring back the object itself, with its
    // name and points, and a second erase can refer to the same pointer.
    f.editor->UndoAction();
    f.Frame();
    EXPECT_TRUE(tube->activeSelf());
    EXPECT_EQ(Listed(tube), 1);
    EXPECT_EQ(tube->name, "Shape 0");
    EXPECT_EQ(FreeformFixture::TubeOf(tube).PolylinePoints(), points);
    Tap(tube);
    EXPECT_FALSE(tube->activeSelf());
    EXPECT_EQ(f.stack().PeekAction()->type, ActionStack::ActionType::EraseShape);
    EXPECT_EQ(f.stack().PeekAction()->gameObject, tube);
    // Restoring twice still lists it once.
    ff().RestoreShape(tube);
    ff().RestoreShape(tube);
    EXPECT_EQ(Listed(tube), 1);
}

// Each record keeps the kind its own paint replaced: yellow for the first, red for the second.
// Undoing goes from blue to red and then to yellow; a single remembered original would skip red.
TEST_F(FreeformEditorTest, PaintingTwiceAndUndoingTwiceGivesTheFirstKindBack) {
    engine::GameObject* tube = f.DrawBar({0.0f, 0.0f, 0.0f}, ColorCode::ConcreteYellow);
    f.Select(Tool::PaintShape);
    f.editor->SelectedColorCode = ColorCode::ConcreteRed;
    Tap(tube);
    f.editor->SelectedColorCode = ColorCode::ConcreteBlue;
    Tap(tube);
    EXPECT_EQ(FreeformFixture::TubeOf(tube).ColorCode(), ColorCode::ConcreteBlue);
    f.editor->UndoAction();
    EXPECT_EQ(FreeformFixture::TubeOf(tube).ColorCode(), ColorCode::ConcreteRed);
    f.editor->UndoAction();
    EXPECT_EQ(FreeformFixture::TubeOf(tube).ColorCode(), ColorCode::ConcreteYellow);
}

// Selection is only a display of what a release would act on, so it goes off and on as the pointer
// leaves and returns, while the kind stays unchanged until the release.
TEST_F(FreeformEditorTest, ThePickedTubeShowsSelectedWhileThePointerIsOverIt) {
    engine::GameObject* tube = f.DrawBar();
    const Polyline& polyline = FreeformFixture::TubeOf(tube);
    f.Select(Tool::PaintShape);
    f.Press(On(tube));
    EXPECT_TRUE(polyline.Selected());
    f.DragTo(FreeformFixture::OnSky() + Vector2(0, -200));
    EXPECT_FALSE(polyline.Selected());
    f.DragTo(On(tube));
    EXPECT_TRUE(polyline.Selected());
    EXPECT_EQ(polyline.ColorCode(), ColorCode::ConcreteRed) << "nothing changes before release";
    f.Release();
    EXPECT_FALSE(polyline.Selected());
}

TEST_F(FreeformEditorTest, APaintReleasedOverEmptySpaceChangesNothingAndLeavesNothingForTheNextTool) {
    f.Put({8, 8, 8}, ColorCode::Stone);
    // A frame is run after placing the block so that the scene has it before the pointer is used
    // on it.
    f.Frame();
    engine::GameObject* tube = f.DrawBar({0.0f, -0.6f, 0.0f});
    const int records = f.stack().Count();
    f.Select(Tool::PaintShape);
    f.editor->SelectedColorCode = ColorCode::ConcreteBlue;
    f.Press(On(tube));
    f.DragTo(FreeformFixture::OnSky());
    // Released over the sky, the paint is given up: no new kind and no record, though the press
    // did pick the tube.
    f.Release();
    f.Frame();
    EXPECT_EQ(FreeformFixture::TubeOf(tube).ColorCode(), ColorCode::ConcreteRed);
    EXPECT_EQ(f.stack().Count(), records);

    // A move that starts on a block picks nothing: the tube left from the paint stays where it is.
    const Vector3 position = tube->transform().position();
    f.Select(Tool::TranslateShape);
    const Vector2 onBlock = f.ScreenOfFace({8, 8, 8}, SignedAxis::NegZ);
    // Pressing on a block gives the move tool no tube. If the paint had left its pick behind, this
    // drag of 80 pixels would move that tube.
    f.Press(onBlock);
    f.DragTo(onBlock + Vector2(80, 0));
    f.Release();
    EXPECT_EQ(tube->transform().position(), position);
    EXPECT_EQ(f.stack().Count(), records);
    EXPECT_EQ(ff().CurrentShape(), nullptr);
}

TEST_F(FreeformEditorTest, AMoveAlongThePlaneMovesTheTubeByTheSameAmount) {
    engine::GameObject* tube = f.DrawBar();
    f.Select(Tool::TranslateShape);
    DragAlongPlane(tube, {0.05f, 0, 0}, 4);
    const Vector3 moved = tube->transform().position();
    // The target went from the world to the screen and back through the camera, so a small
    // tolerance is needed here, while the undo below is compared exactly.
    EXPECT_NEAR(moved.x, 0.2f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_EQ(FreeformFixture::TubeOf(tube).PolylinePoints().front().position, Vector3(-0.3f, 0, 0))
        << "the points stay as drawn; the object moves";
    // With the object moved by 0.2, world x 0.45 is 0.25 in the tube's own space. The ray is aimed
    // at where the tube is now, so picking has to use the moved surface.
    const auto hit = f.editor->Raycast(f.ScreenOf({0.45f, 0.0f, 0.0f}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), tube) << "the surface moved with the object";
    f.editor->UndoAction();
    EXPECT_EQ(tube->transform().position(), Vector3(0.0f));
}

TEST_F(FreeformEditorTest, ATurnStepRotatesAboutTheInPlaneAxisAcrossTheDragAndUndoRestoresBoth) {
    // The bar is drawn away from the origin on purpose: turning about its centre and turning about
    // the object's origin then give different results, which the last distance checks tell apart.
    engine::GameObject* tube = f.DrawBar({0.3f, 0.2f, 0.0f});
    const Vector3 centre = RenderedCentre(*tube);
    f.Select(Tool::RotateShape);
    const Vector3 step(0.05f, 0.0f, 0.0f);
    DragAlongPlane(tube, step, 1);
    const engine::Quaternion turned = tube->transform().rotation();
    const float degrees = glm::degrees(glm::angle(turned));
    // from = a + 8n - m and to = b - m are 90 degrees and a little apart; a fiftieth of that.
    const float expected = (90.0f + glm::degrees(std::atan(0.5f * glm::length(step) / 8.0f))) / 50.0f;
    EXPECT_NEAR(degrees, expected, 0.05f);
    const Vector3 axis = glm::normalize(glm::axis(turned));
    // The absolute value accepts either sign, since an axis and its opposite describe the same
    // line; the check is about the line's direction only.
    EXPECT_NEAR(std::abs(glm::dot(axis, glm::normalize(glm::cross(f.Free().Normal(), step)))), 1.0f, 1e-3f);
    EXPECT_LT(glm::distance(RenderedCentre(*tube), centre), 1e-4f) << "about the centre of its bounds";
    EXPECT_GT(glm::length(tube->transform().position()), 1e-3f) << "so the object's origin moved";
    // A turn about the centre changes position as well as rotation, so the record must hold both.
    // Restoring only the rotation would leave the tube displaced.
    f.editor->UndoAction();
    EXPECT_EQ(tube->transform().rotation(), engine::kIdentityRotation);
    EXPECT_EQ(tube->transform().position(), Vector3(0.0f));
}

TEST_F(FreeformEditorTest, AShapeToolStartedOnABlockPicksNothingAndRecordsNothing) {
    f.Put({8, 8, 8}, ColorCode::Stone);
    f.Frame();
    f.DrawBar({0.0f, -0.6f, 0.0f});
    const int records = f.stack().Count();
    // The same press, drag and release is tried with all four tools, each of which may act only on
    // a tube picked by the press. The tube in the scene shows that they do not fall back to one
    // that merely exists.
    for (Tool tool : {Tool::EraseShape, Tool::TranslateShape, Tool::RotateShape, Tool::PaintShape}) {
        f.Select(tool);
        const Vector2 onBlock = f.ScreenOfFace({8, 8, 8}, SignedAxis::NegZ);
        f.Press(onBlock);
        f.DragTo(onBlock + Vector2(30, 0));
        f.Release();
        EXPECT_EQ(f.stack().Count(), records) << static_cast<int>(tool);
        EXPECT_EQ(ff().CurrentShape(), nullptr);
    }
    EXPECT_EQ(ff().Shapes().size(), 1u);
}

TEST_F(FreeformEditorTest, ClearDestroysEveryTubeAndOldRecordsOfThemDoNothing) {
    engine::GameObject* listed = f.DrawBar();
    engine::GameObject* erased = f.DrawBar({0.0f, 0.5f, 0.0f});
    f.Select(Tool::EraseShape);
    Tap(erased);
    ASSERT_FALSE(erased->activeSelf());
    // Keeps the record alive on its own, so that it can be used after the tube it refers to has
    // been destroyed.
    const ActionStack::ActionPtr eraseRecord = f.stack().PeekAction();
    // The erased tube is hidden and no longer listed but still a child of the freeform object, so
    // clearing has to reach beyond the list; otherwise the child count below would be 1.
    ff().Clear();
    f.Frame();
    EXPECT_TRUE(ff().Shapes().empty());
    EXPECT_EQ(f.freeform->transform().childCount(), 0) << "the erased tube went too";
    EXPECT_FALSE(ff().IsOwnShape(listed));
    ff().UndoAction(eraseRecord);  // its object is gone: nothing happens
    EXPECT_TRUE(ff().Shapes().empty());
    f.editor->Clear();
    EXPECT_EQ(f.stack().Count(), 0);
}

// The editor never makes a creation that the creation file could not carry back: past the shapes and
// points a creation can use, drawing (and loading, which draws) makes no more.
TEST_F(FreeformEditorTest, NoMoreShapesOrPointsThanACreationCanUseAreDrawn) {
    // Builds shapes whose points climb in steps of 0.05, as they would come from a loaded
    // creation. Each shape has the same number of points, which makes the totals easy to work out.
    const auto records = [](size_t shapes, size_t pointsEach) {
        std::vector<Database::FreeformShape> list(shapes, {ColorCode::Stone, PolylineShape::Square, {}});
        for (Database::FreeformShape& shape : list)
            for (size_t p = 0; p < pointsEach; ++p)
                shape.polylinePoints.push_back({Vector3(0.0f, 0.05f * static_cast<float>(p), 0.0f), 0.05f});
        return list;
    };
    // Three shapes too many are asked for; the result is the number actually made, so the caller
    // can see that some were left out.
    EXPECT_EQ(ff().RebuildShapes(records(storage::kMaxCreationShapes + 3, 1)),
              static_cast<int>(storage::kMaxCreationShapes));
    EXPECT_EQ(ff().Shapes().size(), storage::kMaxCreationShapes);
    // Rebuilding adds to what is there, so the shapes have to go before the limit on points can be
    // tested by itself.
    ff().Clear();
    f.Frame();
    // The first shape uses all but 10 of the allowed points, so the second is cut down to those
    // 10. A shortened shape still counts as made, hence the result 2.
    ASSERT_EQ(ff().RebuildShapes(records(2, storage::kMaxCreationShapePoints - 10)), 2);
    EXPECT_EQ(FreeformFixture::TubeOf(ff().Shapes()[1]).PolylinePoints().size(), 10u) << "up to the bound";
    // The limit covers all shapes together: with no point left, even a small shape is refused
    // entirely instead of being made empty.
    EXPECT_EQ(ff().RebuildShapes(records(1, 5)), 0) << "every point is taken";
}

}  // namespace
