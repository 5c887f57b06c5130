// Gestures through the input handler: the frame's touches, mouse, wheel and keys become editor actions,
// camera moves and control clicks. Input is fed the way the backends feed it, one frame at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editing/CameraControl.h"
#include "editing/UserInput.h"
#include "editing/support/EditingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using engine::Input::FeedTouch;

// Register and Instantiate in the constructor must use the same name. The registered function
// holds the fixture's address, so it must not be run once that fixture is gone.
constexpr const char* kInputTemplate = "User Input Test Handler";

// Tests feed pointer input and then read the outcome from several sides: the handler's edit state,
// the blocks, the undo stack, the camera's offset and the calls recorded by the freeform tools.
struct UserInputTest : ::testing::Test {
    EditingFixture f;
    CameraControl* control = nullptr;
    UserInput* input = nullptr;
    engine::GameObject* marker = nullptr;
    // The settings function reads this through `this` when it is called, so a test can change the
    // value after the handler has been created.
    int showPointers = 0;

    UserInputTest() {
        control = &f.camera->gameObject().AddComponent<CameraControl>();
        marker = &f.scene.CreateGameObject("Pointer Marker");
        // This resting place lies outside the screen, and the marker test expects the marker to
        // return to it after a lift.
        marker->transform().localPosition = {-50, -50, 0};
        // As scene data would: the fields are set before the component wakes.
        engine::Templates::Register(kInputTemplate, [this](engine::GameObject& object) {
            auto& handler = object.AddComponent<UserInput>();
            handler.creation = f.creation;
            handler.crosshairs = {marker};
            // Answers the pointer setting from the fixture and hands back the caller's fallback
            // for other keys, so those keep their defaults.
            handler.settings = [this](std::string_view key, int fallback) {
                return key == UserInput::kShowPointersKey ? showPointers : fallback;
            };
        });
        input = f.scene.Instantiate(kInputTemplate).GetComponent<UserInput>();
        Step();
    }
    ~UserInputTest() override { engine::Input::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            f.scene.RunFrame(1.0f / 60.0f);
        }
    }
    // The position is fed before the button, so the press happens at `p` and not where the pointer
    // was left.
    void MouseDown(Vector2 p) {
        engine::Input::FeedMouseMove(p);
        engine::Input::FeedMouseButton(0, true);
        Step();
    }
    void MouseMove(Vector2 p) {
        engine::Input::FeedMouseMove(p);
        Step();
    }
    void MouseUp() {
        engine::Input::FeedMouseButton(0, false);
        Step();
    }

    // Measured from the orbit centre, so its length can be compared with the control's radius and
    // its direction shows the turn.
    Vector3 CameraOffset() const { return f.camera->transform().position() - control->center; }
    Vector2 Screen(const Vector3& world) const { return Vector2(f.camera->WorldToScreenPoint(world)); }
    // A point of the sky: nothing of the creation or its showcase is there.
    Vector2 EmptySpace() const {
        const Vector2 p(20, 780);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one.
        EXPECT_FALSE(f.editor->Raycast(p)) << "the sky point hits something";
        return p;
    }
    // A block in the middle of the floor, and the screen point of its top face.
    Vector2 BlockTop() {
        // The block is put in place without an undo step. Tests that count blocks start from 1,
        // and snapshots meant as a baseline are taken after this call.
        f.Put({8, 0, 8}, ColorCode::Dirt);
        Step();
        return f.ScreenOfFace({8, 0, 8}, SignedAxis::PosY);
    }
    int Calls(const std::string& name) const {
        return static_cast<int>(std::count(f.freeformTools.calls.begin(), f.freeformTools.calls.end(), name));
    }
};

// A frame in which the pointer rests must not continue the shape: the moves 0, 1, 0, 0, 1 give one
// begin, two continues and one finish.
TEST_F(UserInputTest, PressDragAndLiftSendOneBeginAContinuePerMovedFrameAndOneFinish) {
    // The tube brush's calls reach the recording freeform tools, so every editor call can be counted.
    struct Case {
        std::vector<int> moves;  // per drag frame: 1 moves the pointer, 0 leaves it where it is
    } cases[] = {{{}}, {{1}}, {{1, 1, 1}}, {{0, 1, 0, 0, 1}}, {{0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moves.size() << " drag frames");
        // The recorder keeps its calls between rounds, so each case starts from an empty list.
        f.freeformTools.calls.clear();
        f.editor->SetSelectedTool(Editor::Tool::PolylineBrush);
        Vector2 p = BlockTop();
        MouseDown(p);
        EXPECT_EQ(input->editState(), UserInput::EditState::Editing);
        int moved = 0;
        for (int m : c.moves) {
            // The comma keeps both steps under the `if`, so the count rises exactly when the point
            // changes.
            if (m) p += Vector2(6, 3), ++moved;
            MouseMove(p);
        }
        MouseUp();
        EXPECT_EQ(input->editState(), UserInput::EditState::Idle);
        EXPECT_EQ(Calls("BeginNewShape"), 1);
        EXPECT_EQ(Calls("ContinueNewShape"), moved);
        EXPECT_EQ(Calls("FinishNewShape"), 1);
        // The total rules out calls of other names, such as a cancel: three moved frames must
        // leave five entries.
        EXPECT_EQ(f.freeformTools.calls.size(), static_cast<size_t>(moved + 2));
    }
}

TEST_F(UserInputTest, ADrawStrokeWithTheMouseBecomesOneUndoStep) {
    f.editor->SetSelectedTool(Editor::Tool::DrawBlocks);
    f.editor->BlockBrushRadius = 1;
    f.editor->SelectedColorCode = ColorCode::Stone;
    Vector2 p = BlockTop();
    MouseDown(p);
    EXPECT_EQ(f.editor->ActiveTool(), Editor::Tool::DrawBlocks);
    // The press hits the top face of the dirt block at height 0, so the first stone lands in the
    // cell above it.
    EXPECT_EQ(f.At({8, 1, 8}), ColorCode::Stone);
    for (int i = 0; i < 5; ++i) MouseMove(p += Vector2(12, 0));
    MouseUp();
    EXPECT_EQ(f.editor->ActiveTool(), Editor::Tool::None);
    // More than 3 means the dirt block and at least three stones, which the press on one cell
    // would not give.
    EXPECT_GT(f.CountBlocks(), 3) << "the stroke continued through the free plane";
    ASSERT_EQ(f.stack().Count(), 1);
    f.editor->UndoAction();
    // One undo must take back the whole stroke, and the block left over is the dirt placed by
    // BlockTop.
    EXPECT_EQ(f.CountBlocks(), 1);
}

TEST_F(UserInputTest, ADragFromEmptySpaceOrbitsTheCameraAndCallsNoTool) {
    f.editor->SetSelectedTool(Editor::Tool::PolylineBrush);
    const Vector3 before = CameraOffset();
    const Vector2 start = EmptySpace();
    MouseDown(start);
    EXPECT_EQ(input->editState(), UserInput::EditState::RotateCamera);
    MouseMove(start + Vector2(100, 0));
    // Positions are absolute, so this frame adds only the 40 pixels downward; the 100 sideways
    // were done in the frame before.
    MouseMove(start + Vector2(100, -40));
    MouseUp();
    EXPECT_EQ(input->editState(), UserInput::EditState::Idle);
    EXPECT_TRUE(f.freeformTools.calls.empty());
    EXPECT_EQ(f.stack().Count(), 0);
    EXPECT_NEAR(glm::length(CameraOffset()), control->radius, 1e-4f) << "the distance never changes";
    // 100 pixels of a 1000-pixel screen turn the camera by 20 degrees the other way about the vertical.
    const float turned = std::atan2(CameraOffset().z, CameraOffset().x) - std::atan2(before.z, before.x);
    // The two angles may lie on either side of the half turn, where their difference jumps by 360
    // degrees. The remainder folds it back, so 340 degrees reads as -20.
    EXPECT_NEAR(std::remainder(turned, 2 * 3.14159265f), -20 * 3.14159265f / 180, 1e-3f);
    EXPECT_GT(CameraOffset().y, before.y) << "dragging down raises the camera";
}

// The first finger draws alone until the second one lands; that must undo the unfinished stroke
// and hand the gesture to the camera.
TEST_F(UserInputTest, ASecondFingerCancelsTheStrokeRestoresTheBlocksAndThenZoomsAndPans) {
    f.editor->SetSelectedTool(Editor::Tool::DrawBlocks);
    f.editor->BlockBrushRadius = 2;
    Vector2 p = BlockTop();
    // Taken after BlockTop, so the restored state includes the dirt block.
    const auto before = f.Snapshot();
    FeedTouch(0, TouchPhase::Began, p);
    Step();
    for (int i = 0; i < 3; ++i) {
        FeedTouch(0, TouchPhase::Moved, p += Vector2(10, 0));
        Step();
    }
    // Without this check a stroke that drew nothing would make the comparison after the cancel
    // pass for no reason.
    ASSERT_NE(f.Snapshot(), before) << "the stroke drew";
    const Vector2 second = p + Vector2(0, 120);
    FeedTouch(1, TouchPhase::Began, second);
    Step();
    EXPECT_EQ(f.Snapshot(), before) << "cancelled: every cell back as it was";
    EXPECT_EQ(input->editState(), UserInput::EditState::Idle);
    EXPECT_EQ(f.editor->ActiveTool(), Editor::Tool::None);

    // The rest of the gesture moves the image, not the blocks.
    for (int i = 1; i <= 4; ++i) {
        // The fingers part while their midpoint climbs 15 pixels a frame. Their offset grows from
        // (0, 120) to (80, 200), about 1.8 times the length, well over the 1.2 asked for below.
        FeedTouch(0, TouchPhase::Moved, p + Vector2(-10.0f * i, 5.0f * i));
        FeedTouch(1, TouchPhase::Moved, second + Vector2(10.0f * i, 25.0f * i));
        Step();
    }
    EXPECT_GT(control->zoomFactor, 1.2f);
    EXPECT_EQ(f.Snapshot(), before);
    FeedTouch(0, TouchPhase::Ended, p);
    FeedTouch(1, TouchPhase::Ended, second);
    // The second frame after the lift would show a late change to the blocks or a late undo step.
    Step(2);
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 0) << "a cancelled stroke leaves no undo step";
}

// The zoom must equal the ratio of the finger distances until it reaches its limit, so a spread of
// 20 ends at 15.
TEST_F(UserInputTest, PinchingApartDoublesTheZoomUpToTheMaximumWithTheMidpointFixed) {
    struct Case {
        float spread;  // final finger distance over the first
        float factor;
    } cases[] = {{2, 2}, {4, 4}, {1.5f, 1.5f}, {20, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spread " << c.spread);
        // Each case measures its zoom from the reset view, not from where the last pinch ended.
        control->ResetCamera();
        const Vector2 mid(430, 380);
        // Remembers the world point seen under the midpoint at depth 4; if the zoom is centred
        // there, that point still projects to `mid` at the end.
        const Vector3 underMid = f.camera->ScreenToWorldPoint(Vector3(mid, 4.0f));
        const Vector2 half(30, 10);
        FeedTouch(0, TouchPhase::Began, mid - half);
        FeedTouch(1, TouchPhase::Began, mid + half);
        Step();
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            // Goes from 1 to the full spread in eight equal steps: for a spread of 2 the values
            // are 1.125, 1.25 and so on up to 2. At a spread of 20 the fingers end at x = -170 and
            // 1030, beyond the screen, and still count.
            const float s = 1 + (c.spread - 1) * i / steps;
            FeedTouch(0, TouchPhase::Moved, mid - half * s);
            FeedTouch(1, TouchPhase::Moved, mid + half * s);
            Step();
        }
        // The tolerance grows with the factor, so it is a relative error of one thousandth.
        EXPECT_NEAR(control->zoomFactor, c.factor, 1e-3f * c.factor);
        const Vector2 at = Screen(underMid);
        EXPECT_NEAR(at.x, mid.x, 0.1f);
        EXPECT_NEAR(at.y, mid.y, 0.1f);
        FeedTouch(0, TouchPhase::Ended, mid - half * c.spread);
        FeedTouch(1, TouchPhase::Ended, mid + half * c.spread);
        Step(2);
        EXPECT_TRUE(f.freeformTools.calls.empty());
        EXPECT_EQ(f.stack().Count(), 0);
    }
}

TEST_F(UserInputTest, TwoFingersMovingTogetherPanTheImage) {
    control->zoomFactor = 3;
    // Lets the camera take on the new zoom before a world point is read through it.
    Step();
    const Vector2 a(400, 400), b(500, 420);
    const Vector3 underA = f.camera->ScreenToWorldPoint(Vector3(a, 4.0f));
    FeedTouch(0, TouchPhase::Began, a);
    FeedTouch(1, TouchPhase::Began, b);
    Step();
    // Both fingers move by the same amount, so their distance and with it the zoom must stay as
    // they are, while the world point under the first finger travels along.
    FeedTouch(0, TouchPhase::Moved, a + Vector2(40, -30));
    FeedTouch(1, TouchPhase::Moved, b + Vector2(40, -30));
    Step();
    EXPECT_NEAR(control->zoomFactor, 3.0f, 1e-5f);
    const Vector2 at = Screen(underA);
    EXPECT_NEAR(at.x, a.x + 40, 0.1f);
    EXPECT_NEAR(at.y, a.y - 30, 0.1f);
}

TEST_F(UserInputTest, TheWheelZoomsAboutThePointerAndZoomingOutStopsAtTheMinimumRecentred) {
    const Vector2 pointer(700, 250);
    // The pointer is placed a frame earlier, so that the world point and the wheel refer to the
    // same place.
    MouseMove(pointer);
    const Vector3 under = f.camera->ScreenToWorldPoint(Vector3(pointer, 4.0f));
    engine::Input::FeedWheel(-10);  // multiplier 1 - (-10) / 10 = 2
    Step();
    EXPECT_FLOAT_EQ(control->zoomFactor, 2.0f);
    EXPECT_NEAR(Screen(under).x, pointer.x, 0.1f);
    EXPECT_NEAR(Screen(under).y, pointer.y, 0.1f);
    // By the formula above this would give a multiplier of 0.995 and a zoom of 1.99, which the
    // check would notice.
    engine::Input::FeedWheel(0.05f);  // below the dead zone
    Step();
    EXPECT_FLOAT_EQ(control->zoomFactor, 2.0f);
    // Three halvings from 2 would reach 0.25, so the limit has to stop them on the way.
    for (int i = 0; i < 3; ++i) {
        engine::Input::FeedWheel(5);  // halves
        Step();
    }
    EXPECT_FLOAT_EQ(control->zoomFactor, CameraControl::ZoomFactorMin);
    // Compared exactly: at the minimum the centre is set back to zero, not just brought close to
    // it.
    EXPECT_EQ(control->zoomCenter, Vector2(0.0f));
}

TEST_F(UserInputTest, TheWheelOverTheUserInterfaceLeavesTheViewAlone) {
    // A popup under the pointer: its wheel is the popup's (a list scrolls), not the camera's.
    engine::GameObject& canvas = f.scene.CreateGameObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    f.scene.CreateGameObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    engine::GameObject& popup = f.scene.CreateGameObject("Popup", &canvas.transform());
    // The popup covers 200 to 400 in both directions, so the pointer at 300 is over it and the one
    // at 600 is not.
    engine::ui::RequireRectTransform(popup).Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {200, 200});
    popup.AddComponent<engine::ui::Image>();
    MouseMove({300, 300});
    engine::Input::FeedWheel(-10);
    Step();
    EXPECT_FLOAT_EQ(control->zoomFactor, 1.0f);
    MouseMove({600, 300});  // beside it
    engine::Input::FeedWheel(-10);
    Step();
    // The same wheel step takes effect beside the popup, which shows that the first one was held
    // back by the popup alone.
    EXPECT_FLOAT_EQ(control->zoomFactor, 2.0f);
}

TEST_F(UserInputTest, OrbitingUpwardPastThePoleStopsAThousandthOfARadianShort) {
    const Vector2 start = EmptySpace();
    MouseDown(start);
    // Offsets count from the start, so each frame moves 120 pixels further down; the last point is
    // at y = 60, still on the screen.
    for (int i = 1; i <= 6; ++i) MouseMove(start + Vector2(0, -120.0f * i));  // 720 px of 800: 180 degrees
    MouseUp();
    const Vector3 r = CameraOffset();
    EXPECT_GT(r.y, 0.0f);
    // The horizontal share of the offset is the sine of the angle to the vertical, so it stays at
    // about 0.001 of the radius. Reaching the pole would make it 0.
    EXPECT_NEAR(std::hypot(r.x, r.z) / control->radius, std::sin(0.001f), 2e-6f);
}

TEST_F(UserInputTest, ThreeFingersOrbitFromTheirSecondFrameOn) {
    const Vector2 a(300, 300), b(400, 300), c(500, 300);
    FeedTouch(0, TouchPhase::Began, a);
    FeedTouch(1, TouchPhase::Began, b);
    Step();
    const Vector3 before = CameraOffset();
    // The third finger lands in the same frame in which the first one moves 50 pixels, so this
    // movement must be ignored.
    FeedTouch(2, TouchPhase::Began, c);
    FeedTouch(0, TouchPhase::Moved, a + Vector2(50, 0));
    Step();
    EXPECT_TRUE(input->ThreeFingerRotationArmed());
    EXPECT_LT(glm::length(CameraOffset() - before), 1e-5f) << "the first three-finger frame only arms";
    // The next 50 pixels do turn the camera, since the gesture was armed in the frame before.
    FeedTouch(0, TouchPhase::Moved, a + Vector2(100, 0));
    Step();
    EXPECT_GT(glm::length(CameraOffset() - before), 0.1f);
    EXPECT_NEAR(glm::length(CameraOffset()), control->radius, 1e-4f);
    FeedTouch(3, TouchPhase::Began, c + Vector2(50, 0));
    Step();
    EXPECT_FALSE(input->ThreeFingerRotationArmed()) << "four fingers disarm it";
}

TEST_F(UserInputTest, APressOverTheUserInterfaceStartsNothing) {
    // The point is on a block, where a press with the draw tool would place something if the panel
    // did not cover it.
    const Vector2 p = BlockTop();
    // A panel under the pointer.
    engine::GameObject& canvas = f.scene.CreateGameObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    f.scene.CreateGameObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    engine::GameObject& panel = f.scene.CreateGameObject("Panel", &canvas.transform());
    // The panel reaches 40 pixels to each side of the press, so the drag by (5, 5) stays over it.
    engine::ui::RequireRectTransform(panel).Set({0, 0}, {0, 0}, {0.5f, 0.5f}, p, {80, 80});
    panel.AddComponent<engine::ui::Image>();
    const auto before = f.Snapshot();
    f.editor->SetSelectedTool(Editor::Tool::DrawBlocks);
    MouseDown(p);
    EXPECT_EQ(input->editState(), UserInput::EditState::Idle);
    MouseMove(p + Vector2(5, 5));
    MouseUp();
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 0);
    const Vector3 camera = CameraOffset();
    EXPECT_LT(glm::length(CameraOffset() - camera), 1e-6f);
}

TEST_F(UserInputTest, ThePointerMarkerFollowsAHeldPointerOnlyWhenPointersAreShown) {
    const Vector3 rest(-50, -50, 0);
    MouseDown({300, 200});
    EXPECT_EQ(marker->transform().position(), rest) << "ShowPointers is 0";
    MouseUp();
    // Changed while the handler is already running; the next press must pick up the new value.
    showPointers = 1;
    MouseDown({300, 200});
    EXPECT_EQ(marker->transform().position(), Vector3(300, 200, 0));
    MouseMove({320, 210});
    EXPECT_EQ(marker->transform().position(), Vector3(320, 210, 0));
    MouseUp();
    // Lifting sends the marker back to its resting place rather than leaving it at the last point.
    EXPECT_EQ(marker->transform().position(), rest);
}

}  // namespace
