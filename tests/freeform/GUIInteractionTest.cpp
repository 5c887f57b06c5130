// The display-only panel: the freeform panel's faces and options menu, with nothing reaching an editor.
#include <gtest/gtest.h>

#include <functional>

#include "editing/Creation.h"
#include "editing/Editor.h"
#include "freeform/GUIInteraction.h"
#include "freeform/support/PanelScene.h"

namespace {

using engine::Vector2;

// Drives a panel through its buttons' onClick and through direct method calls, then reads back
// button faces, tints, menu state and the dismiss area's position. The fixture puts a real Editor
// in the same scene, and every test ends by checking that its settings still hold their expected
// values. Each test gets a new fixture whose panel has already run one frame, so the presses
// within a test build on each other but not on another test's.
constexpr int kWidth = 800, kHeight = 600;

struct GUIInteractionTest : ::testing::Test {
    // Declared ahead of scene, so it is constructed before it and destroyed after it.
    TestFaces faces;
    engine::Scene scene{"Menu"};
    // Both pointers refer to components created in scene, so they are valid only while it lives.
    Editor* editor = nullptr;
    GUIInteraction* panel = nullptr;
    Vector2 dismissStart{0.0f};

    // Input and screen size are static state that outlives a fixture, so they are set before
    // anything is built. The dismiss position is read before the panel is added, which makes it
    // the layout's own value.
    GUIInteractionTest() {
        engine::Input::Reset();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::GameObject& root = scene.CreateGameObject("Creation");
        root.AddComponent<Creation>();
        editor = &root.AddComponent<Editor>();
        engine::GameObject& controls = BuildPanelControls(
            scene, {"CircleShape", "SquareShape", "HexagonShape", "StarShape", "HeartShape"});
        dismissStart =
            scene.Find("DismissButton")->GetComponent<engine::ui::RectTransform>()->pixelPosition();
        panel = &controls.AddComponent<GUIInteraction>();
        Frame();
    }
    void Frame() {
        engine::Input::BeginFrame();
        scene.RunFrame(1.0f / 60.0f);
    }
    Vector2 DismissPosition() const {
        return panel->DismissButton->GetComponent<engine::ui::RectTransform>()->pixelPosition();
    }
    // The fixture sets none of these four values, so a press that reached the editor's tool,
    // colour, shape or radius would show up here.
    void ExpectEditorUntouched() const {
        EXPECT_EQ(editor->SelectedTool(), Editor::Tool::DrawBlocks);
        EXPECT_EQ(editor->SelectedColorCode, ColorCode::Stone);
        EXPECT_EQ(editor->PolylineShape, PolylineShape::Hexagon);
        EXPECT_FLOAT_EQ(editor->PolylineBrushRadius, 0.05f);
    }
    void ExpectShapeTints(const engine::Color& color) const {
        for (auto* b : panel->shapeButtons) EXPECT_EQ(TintOf(b), color);
    }
};

TEST_F(GUIInteractionTest, StartsWithColourOneAndTheCircleAndTintsEveryColourButton) {
    for (int i = 0; i < ToolPanel::kColorCount; ++i) {
        EXPECT_EQ(TintOf(panel->colorButtons[i]), GUIInteraction::kColorTints[i]) << i;
        EXPECT_EQ(FaceOf(panel->colorButtons[i]), i == 0 ? "Buttons/color_mask_1" : "Buttons/color_mask");
    }
    ExpectShapeTints(GUIInteraction::kColorTints[0]);
    EXPECT_EQ(FaceOf(panel->shapeButtons[0]), "Buttons/circle_button_icon_1");
    for (int i = 1; i < ToolPanel::kShapeCount; ++i)
        EXPECT_EQ(FaceOf(panel->shapeButtons[i]), "Buttons/shape_deactive");
    EXPECT_EQ(panel->PenMenuState, ToolPanel::kPenOptionsClosed);
    ExpectEditorUntouched();
}

TEST_F(GUIInteractionTest, TheFirstSixColoursAlsoTintTheShapesAndTheRestOnlySwitchMasks) {
    for (int i = 0; i < ToolPanel::kColorCount; ++i) {
        // Matters only past the tinting buttons: the expected tint is then whatever the previous
        // press left. As presses run in order, that stays the tint at index kTintingColorButtons -
        // 1.
        const engine::Color tintBefore = TintOf(panel->shapeButtons[0]);
        panel->colorButtons[i]->onClick.Invoke();
        ExpectShapeTints(i < GUIInteraction::kTintingColorButtons ? GUIInteraction::kColorTints[i]
                                                                  : tintBefore);
        for (int j = 0; j < ToolPanel::kColorCount; ++j)
            EXPECT_EQ(FaceOf(panel->colorButtons[j]), j == i ? "Buttons/color_mask_1" : "Buttons/color_mask");
    }
    ExpectEditorUntouched();
}

TEST_F(GUIInteractionTest, OnlyTheCircleButtonAnswers) {
    // Counting down presses the circle last, so the other buttons are tried while the circle still
    // has its starting face.
    for (int i = ToolPanel::kShapeCount - 1; i >= 0; --i) {
        panel->shapeButtons[i]->onClick.Invoke();
        EXPECT_EQ(FaceOf(panel->shapeButtons[0]), "Buttons/circle_button_icon_1");
        for (int j = 1; j < ToolPanel::kShapeCount; ++j)
            EXPECT_EQ(FaceOf(panel->shapeButtons[j]), "Buttons/shape_deactive");
    }
    ExpectEditorUntouched();
}

TEST_F(GUIInteractionTest, ThePenSlidesItsOptionsAndTheDismissAreaMovesAlongX) {
    struct Step {
        std::function<void(ToolPanel&)> press;
        int32_t state;
        const char* trigger;
        float dismissX;
        const char* penFace;
    };
    // The order matters because PenMenuState carries over. After a dismiss (1) the pen opens the
    // options (2), but after rotate (0) it only returns to 1 and plays nothing. With a width of
    // 800 the dismiss area sits at x = 400 when open and -400 otherwise.
    const std::vector<Step> steps = {
        {&ToolPanel::ButtonPenClicked, 2, "ExampleTrigger", kWidth / 2.0f, "Buttons/pen_button_icon_1"},
        {&ToolPanel::DismissButtonClicked, 1, "ExampleTriggerReverse", -kWidth / 2.0f,
         "Buttons/pen_button_icon_1"},
        {&ToolPanel::ButtonPenClicked, 2, "ExampleTrigger", kWidth / 2.0f, "Buttons/pen_button_icon_1"},
        {&ToolPanel::ButtonRotateClicked, 0, "ExampleTriggerReverse", -kWidth / 2.0f,
         "Buttons/pen_button_icon_0"},
        {&ToolPanel::ButtonPenClicked, 1, kIdle, -kWidth / 2.0f, "Buttons/pen_button_icon_1"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Back to idle before each press, so a state left by the previous step can't pass for this
        // one's; the last step expects idle itself.
        panel->anim->Play(kIdle);
        steps[i].press(*panel);
        Frame();
        EXPECT_EQ(panel->anim->currentStateName(), steps[i].trigger);
        EXPECT_EQ(panel->PenMenuState, steps[i].state);
        EXPECT_FLOAT_EQ(DismissPosition().x, steps[i].dismissX);
        EXPECT_FLOAT_EQ(DismissPosition().y, dismissStart.y) << "the dismiss area keeps its height";
        EXPECT_EQ(FaceOf(panel->toolButtons[ToolPanel::kPen]), steps[i].penFace);
    }
    // Rotate was pressed in the fourth step, so this shows that the final pen press took the
    // active face away from it.
    EXPECT_EQ(FaceOf(panel->toolButtons[ToolPanel::kRotate]), "Buttons/rotate_button_icon_0");
    ExpectEditorUntouched();
}

}  // namespace
