// The freeform panel: which tool, kind, cross-section and radius it gives the editor, which faces it shows,
// and the pen's options with their dismiss area.
#include <gtest/gtest.h>

#include <functional>

#include "editing/Creation.h"
#include "editing/Editor.h"
#include "freeform/BrixmoldGUI.h"
#include "freeform/support/FreeformFixture.h"
#include "freeform/support/PanelScene.h"

namespace {

using Tool = Editor::Tool;
using engine::Vector2;

// A fixed screen makes the expected positions plain numbers: the centre is (500, 400) and the
// waiting place of the dismiss area is (-1000, 0).
constexpr int kWidth = 1000, kHeight = 800;
const engine::Color kWhite{1, 1, 1, 1};

// Builds a scene with an editor and a panel and runs one frame, so that each test begins with a
// started panel. `faces` is declared first and therefore outlives the scene; `editor` and `panel`
// point to components in that scene.
struct BrixmoldGUITest : ::testing::Test {
    TestFaces faces;
    engine::Scene scene{"Editor"};
    Editor* editor = nullptr;
    BrixmoldGUI* panel = nullptr;

    BrixmoldGUITest() {
        // Input and screen size are global, so they are set afresh before anything is built;
        // otherwise touches from an earlier test could leak into this one.
        engine::Input::Reset();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::GameObject& root = scene.CreateGameObject("Creation");
        root.AddComponent<Creation>();
        editor = &root.AddComponent<Editor>();
        // The order of the names is the order of shapeButtons: index 0 is the circle and index 4
        // the heart, as the shape tests below expect. The panel is not handed the editor; it has
        // to find it in the scene.
        panel = &BuildPanel<BrixmoldGUI>(
            scene, {"CircleButton", "SquareButton", "HexagonButton", "StarButton", "HeartButton"});
        Frame();
    }
    // Input begins its frame before the scene runs, so touches fed since the last call are in
    // place when the components look at them.
    void Frame() {
        engine::Input::BeginFrame();
        scene.RunFrame(1.0f / 60.0f);
    }
    Vector2 DismissPosition() const {
        return panel->DismissButton->GetComponent<engine::ui::RectTransform>()->pixelPosition();
    }
    // The trigger fired by `action`, or "Idle" for none.
    std::string TriggerOf(const std::function<void()>& action) {
        // Going back to idle first keeps the state reached by an earlier press from being taken
        // for the result of this one. The frame after the action gives the animator time to act on
        // the trigger; the state it then reaches carries the trigger's name, so the two can be
        // compared directly.
        panel->anim->Play(kIdle);
        action();
        Frame();
        return std::string(panel->anim->currentStateName());
    }
};

// The other tests use these pointers without checking them, so a control that was not found shows
// up here as a plain failure.
TEST_F(BrixmoldGUITest, FindsEveryControl) {
    for (auto* b : panel->toolButtons) EXPECT_NE(b, nullptr);
    for (auto* b : panel->colorButtons) EXPECT_NE(b, nullptr);
    for (auto* b : panel->shapeButtons) EXPECT_NE(b, nullptr);
    EXPECT_NE(panel->DismissButton, nullptr);
    EXPECT_NE(panel->BrushSlider, nullptr);
    EXPECT_NE(panel->anim, nullptr);
    EXPECT_EQ(panel->Editor(), editor);
}

TEST_F(BrixmoldGUITest, StartsWithThePenRedTheCircleAndRadiusPointOne) {
    EXPECT_EQ(panel->PenMenuState, ToolPanel::kPenOptionsClosed);
    // These values come from the panel's start and not from a press: nothing has been clicked yet.
    EXPECT_EQ(editor->SelectedTool(), Tool::PolylineBrush);
    EXPECT_EQ(editor->SelectedColorCode, ColorCode::ConcreteRed);
    EXPECT_EQ(editor->PolylineShape, PolylineShape::Circle);
    EXPECT_FLOAT_EQ(editor->PolylineBrushRadius, 0.1f);
    EXPECT_EQ(FaceOf(panel->toolButtons[0]), "pen_button_icon_1");
    EXPECT_EQ(FaceOf(panel->toolButtons[1]), "eraser_button_icon_0");
    EXPECT_EQ(FaceOf(panel->colorButtons[0]), "GUI/palette2/color_mask_1");
    EXPECT_EQ(FaceOf(panel->colorButtons[1]), "GUI/palette2/color_mask");
    EXPECT_EQ(FaceOf(panel->shapeButtons[0]), "GUI/shapes2/circle_button_icon_1");
    // Tools have an inactive face of their own, but shapes that are not chosen share a single one.
    EXPECT_EQ(FaceOf(panel->shapeButtons[4]), "GUI/shapes2/shape_deactive");
    for (auto* b : panel->shapeButtons)
        EXPECT_EQ(TintOf(b), kWhite) << "red when made, white once a kind is chosen";
    // The dismiss area is the size of the screen and waits off it.
    const auto* dismiss = panel->DismissButton->GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(dismiss->pixelRect().width(), kWidth);
    EXPECT_FLOAT_EQ(dismiss->pixelRect().height(), kHeight);
    EXPECT_EQ(DismissPosition(), Vector2(-kWidth, 0));
}

// One walk through the pen's menu states: 0 is another tool, 1 the pen with its options closed, 2
// the pen with them open. Each step starts where the one before ended, so steps cannot be
// reordered or removed alone. The pen's button goes from 0 to 1 without animation, then switches
// between 1 and 2; another tool leads to 0 and plays the closing animation only when it comes from
// 2.
TEST_F(BrixmoldGUITest, ThePensOptionsMenuAndTheToolButtonsFollowTheirStates) {
    struct Step {
        const char* press;
        std::function<void(BrixmoldGUI&)> action;
        int32_t penMenuState;
        Tool tool;
        const char* trigger;  // "Idle": none
        bool dismissCoversScreen;
        int activeToolButton;
    };
    const Vector2 centre(kWidth / 2.0f, kHeight / 2.0f), away(-kWidth, 0);
    const std::vector<Step> steps = {
        {"pen (already selected)", &BrixmoldGUI::ButtonPenClicked, 2, Tool::PolylineBrush, "PanelTrigger",
         true, 0},
        {"pen again", &BrixmoldGUI::ButtonPenClicked, 1, Tool::PolylineBrush, "PanelTriggerReverse", false,
         0},
        {"eraser", &BrixmoldGUI::ButtonEreaserClicked, 0, Tool::EraseShape, kIdle, false, 1},
        {"pen after another tool", &BrixmoldGUI::ButtonPenClicked, 1, Tool::PolylineBrush, kIdle, false, 0},
        {"pen opens", &BrixmoldGUI::ButtonPenClicked, 2, Tool::PolylineBrush, "PanelTrigger", true, 0},
        {"eraser closes and selects", &BrixmoldGUI::ButtonEreaserClicked, 0, Tool::EraseShape,
         "PanelTriggerReverse", false, 1},
        {"dismiss when closed", &BrixmoldGUI::DismissButtonClicked, 0, Tool::EraseShape, kIdle, false, 1},
        {"pen", &BrixmoldGUI::ButtonPenClicked, 1, Tool::PolylineBrush, kIdle, false, 0},
        {"pen opens", &BrixmoldGUI::ButtonPenClicked, 2, Tool::PolylineBrush, "PanelTrigger", true, 0},
        {"dismiss closes and keeps the pen", &BrixmoldGUI::DismissButtonClicked, 1, Tool::PolylineBrush,
         "PanelTriggerReverse", false, 0},
        {"bucket", &BrixmoldGUI::ButtonBucketClicked, 0, Tool::PaintShape, kIdle, false, 2},
        {"move", &BrixmoldGUI::ButtonTranslateClicked, 0, Tool::TranslateShape, kIdle, false, 3},
        {"turn", &BrixmoldGUI::ButtonRotateClicked, 0, Tool::RotateShape, kIdle, false, 4},
        {"pen after turning", &BrixmoldGUI::ButtonPenClicked, 1, Tool::PolylineBrush, kIdle, false, 0},
    };
    // Indexed like toolButtons, so stems[i] names the face of button i.
    const std::array<const char*, 5> stems = {"pen", "eraser", "bucket", "translate", "rotate"};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        // This line also performs the press, so it has to come before the checks that read the
        // resulting state.
        EXPECT_EQ(TriggerOf([&] { step.action(*panel); }), step.trigger);
        EXPECT_EQ(panel->PenMenuState, step.penMenuState);
        EXPECT_EQ(editor->SelectedTool(), step.tool);
        EXPECT_EQ(DismissPosition(), step.dismissCoversScreen ? centre : away);
        // All the buttons are checked at each step, not just the new one: a tool that stayed lit
        // after the change would fail here.
        for (int i = 0; i < ToolPanel::kToolCount; ++i)
            EXPECT_EQ(
                FaceOf(panel->toolButtons[i]),
                std::string(stems[i]) + (i == step.activeToolButton ? "_button_icon_1" : "_button_icon_0"));
    }
}

TEST_F(BrixmoldGUITest, EachColourButtonSelectsItsKindAndShowsOnlyItsOwnMask) {
    for (int i = 0; i < ToolPanel::kColorCount; ++i) {
        // Goes through the button's click event instead of calling the panel, so the wiring made
        // at start is tested too.
        panel->colorButtons[i]->onClick.Invoke();
        EXPECT_EQ(editor->SelectedColorCode, BrixmoldGUI::kColorCodes[i]) << "button " << i + 1;
        for (int j = 0; j < ToolPanel::kColorCount; ++j)
            EXPECT_EQ(FaceOf(panel->colorButtons[j]),
                      j == i ? "GUI/palette2/color_mask_1" : "GUI/palette2/color_mask")
                << "button " << i + 1 << " mask " << j + 1;
    }
    // Buttons 6 and 11 select the same kind. The panel therefore cannot find the mask to light
    // from the selected kind; it has to go by the button pressed, as the loop above demands.
    EXPECT_EQ(BrixmoldGUI::kColorCodes[5], ColorCode::ConcreteBlack);
    EXPECT_EQ(BrixmoldGUI::kColorCodes[10], ColorCode::ConcreteBlack);
    // Looked at after the whole row has been pressed: neither this button's image nor the slider's
    // handle may be left with a tint.
    EXPECT_EQ(ToolPanel::ImageOf(panel->colorButtons[9])->color, kWhite);
    EXPECT_EQ(
        panel->BrushSlider->gameObject().scene().Find("Handle")->GetComponent<engine::ui::Image>()->color,
        kWhite);
}

TEST_F(BrixmoldGUITest, EachShapeButtonSelectsItsOutline) {
    // The two arrays run parallel to shapeButtons. For i = 3 the kind is Star and the expected
    // face is "GUI/shapes2/star_button_icon_1".
    const std::array<PolylineShape, 5> shapes = {PolylineShape::Circle, PolylineShape::Square,
                                                 PolylineShape::Hexagon, PolylineShape::Star,
                                                 PolylineShape::Heart};
    const std::array<const char*, 5> faces = {"circle", "square", "hexagon", "star", "heart"};
    for (int i = 0; i < ToolPanel::kShapeCount; ++i) {
        panel->shapeButtons[i]->onClick.Invoke();
        EXPECT_EQ(editor->PolylineShape, shapes[i]);
        for (int j = 0; j < ToolPanel::kShapeCount; ++j)
            EXPECT_EQ(FaceOf(panel->shapeButtons[j]),
                      j == i ? std::string("GUI/shapes2/") + faces[j] + "_button_icon_1"
                             : "GUI/shapes2/shape_deactive");
    }
}

TEST_F(BrixmoldGUITest, TheSliderSetsTheRadiusAndUndoReachesTheEditor) {
    panel->BrushSlider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(editor->PolylineBrushRadius, 0.3f);
    // 2.0 lies beyond the slider's upper end, so the editor receives the bounded 0.5 and not the
    // value asked for.
    panel->BrushSlider->SetValue(2.0f);
    EXPECT_FLOAT_EQ(editor->PolylineBrushRadius, 0.5f) << "the slider's own range bounds it";
    // A record without content is enough, because only the count matters: undoing takes it from 1
    // to 0.
    editor->actionStack().PushAction(ActionStack::ModifyBlocksAction(std::nullopt));
    panel->UndoButtonClicked();
    EXPECT_EQ(editor->actionStack().Count(), 0);
    panel->UndoButtonClicked();  // an empty history: nothing happens
}

// Unlike the tests that call the panel or invoke a click, this one sends touches at screen
// positions, so layout and hit testing take part.
TEST_F(BrixmoldGUITest, TappingTheButtonsOnScreenReachesThePanel) {
    auto tap = [&](engine::ui::Button* button) {
        const Vector2 p = button->GetComponent<engine::ui::RectTransform>()->pixelRect().center();
        engine::Input::FeedTouch(0, engine::TouchPhase::Began, p);
        // Press and release each get a frame of their own, so the button sees a touch begin and
        // then end instead of both at once.
        Frame();
        engine::Input::FeedTouch(0, engine::TouchPhase::Ended, p);
        Frame();
    };
    tap(panel->toolButtons[ToolPanel::kPen]);
    EXPECT_EQ(panel->PenMenuState, ToolPanel::kPenOptionsOpen);
    // The dismiss area covers the whole screen while the options are open, so these taps work only
    // if the buttons are hit ahead of it.
    tap(panel->colorButtons[2]);
    EXPECT_EQ(editor->SelectedColorCode, ColorCode::ConcreteCyan);
    tap(panel->shapeButtons[1]);
    EXPECT_EQ(editor->PolylineShape, PolylineShape::Square);
    tap(panel->toolButtons[ToolPanel::kBucket]);
    EXPECT_EQ(editor->SelectedTool(), Tool::PaintShape);
    // The bucket was tapped with the options still open, so one tap has to both change the tool
    // and leave the pen's menu.
    EXPECT_EQ(panel->PenMenuState, ToolPanel::kOtherToolSelected);
    engine::Input::Reset();
}

TEST(BrixmoldGUIFlowTest, ATubeDrawnAfterStartIsRedRoundAndPointOneThick) {
    TestFaces faces;
    FreeformFixture f;
    BuildPanel<BrixmoldGUI>(f.scene,
                            {"CircleButton", "SquareButton", "HexagonButton", "StarButton", "HeartButton"});
    // The panel passes its starting choices to the editor during this frame; the stroke must come
    // afterwards to be drawn with them.
    f.Frame();
    const Vector2 start = f.ScreenOf({0.0f, -1.0f, -0.5f});
    ASSERT_TRUE(f.Stroke({start, start + Vector2(60, 0), start + Vector2(120, 0)}));
    ASSERT_EQ(f.freeformEditor->Shapes().size(), 1u);
    const Polyline& tube = FreeformFixture::TubeOf(f.freeformEditor->Shapes()[0]);
    EXPECT_EQ(tube.ColorCode(), ColorCode::ConcreteRed);
    EXPECT_EQ(tube.Shape(), PolylineShape::Circle);
    // The radius is stored with each point; 0.1 here shows that the panel's value went through the
    // editor into the finished tube.
    EXPECT_FLOAT_EQ(tube.PolylinePoints().front().radius, 0.1f);
    engine::Input::Reset();
}

}  // namespace
