// Keyboard shortcuts of the input handler: keys and typed numbers click controls by name.
#include <gtest/gtest.h>

#include "editing/CameraControl.h"
#include "editing/UserInput.h"
#include "editing/support/EditingFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector2;

// Clicks reach a test through `clicked`: each button built by AddButton appends its own name, so
// one comparison checks which controls were hit, how often and in what order.
struct UserInputShortcutTest : ::testing::Test {
    EditingFixture f;
    UserInput* input = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<std::string> clicked;

    // The tool buttons become children of the panel and the six others sit directly on the canvas,
    // so hiding the panel takes away the number shortcuts' targets but leaves Undo, Quit and the
    // rest active.
    UserInputShortcutTest() {
        f.camera->gameObject().AddComponent<CameraControl>();
        canvas = &f.scene.CreateGameObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        f.scene.CreateGameObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        panel = &f.scene.CreateGameObject("Editor Panel", &canvas->transform());
        engine::ui::RequireRectTransform(*panel);
        // The step is added before the value is passed, so the first button is centred at x = 60
        // and the next at 100. At 36 wide they cover 42 to 78 and 82 to 118 and never overlap.
        float x = 20;
        for (const char* name : UserInput::kToolButtonNames) AddButton(name, panel, x += 40);
        for (const char* name : {"UndoButton", "OptionsButton", "SaveAndQuitButton", "YesButton",
                                 "QuitButton", "VolumeMenuButton"})
            AddButton(name, canvas, x += 40);
        input = &f.scene.CreateGameObject("User Input").AddComponent<UserInput>();
        input->creation = f.creation;
        input->minecraftGUI = panel;
        // One frame without input runs here, after the handler's fields are set, so a test's first
        // key does not fall into the handler's first frame.
        Step();
    }
    // Input state is global and outlives the fixture. The held-key test ends with ctrl and z still
    // down, and without the reset the next test would start with them held.
    ~UserInputShortcutTest() override { engine::Input::Reset(); }

    // The listener copies `name`, because the parameter is a reference, often to a temporary made
    // from a literal, that is gone by the time a click arrives.
    engine::ui::Button& AddButton(const std::string& name, engine::GameObject* parent, float x) {
        engine::GameObject& object = f.scene.CreateGameObject(name, &parent->transform());
        engine::ui::RequireRectTransform(object).Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {x, 30}, {36, 36});
        object.AddComponent<engine::ui::Image>();
        auto& button = object.AddComponent<engine::ui::Button>();
        button.onClick.AddListener([this, name] { clicked.push_back(name); });
        return button;
    }
    // Input has to be fed before this call: BeginFrame opens the frame's input, and the scene then
    // runs against it.
    void Step() {
        engine::Input::BeginFrame();
        f.scene.RunFrame(1.0f / 60.0f);
    }
    // Keys pressed together this frame (and released the next), with the text they type.
    std::vector<std::string> Press(const std::vector<std::string>& keys, const std::string& typed = "") {
        // Starts from an empty list, so the result holds the clicks of this press alone and calls
        // can follow one another in a test.
        clicked.clear();
        for (const std::string& key : keys) engine::Input::FeedKey(key, true);
        if (!typed.empty()) engine::Input::FeedText(typed);
        for (const std::string& key : keys) engine::Input::FeedKey(key, false);
        // The first frame sees the keys go down and the second sees them released, so the next
        // Press begins with nothing held.
        Step();
        Step();
        return clicked;
    }
    using Names = std::vector<std::string>;
};

// The digit shortcuts follow the typed text: "7" clicks MoveButton with no key pressed, while "12"
// clicks nothing, with or without its keys. Modifiers select the row, so z alone does nothing and
// ctrl with d differs from ctrl, shift and d.
TEST_F(UserInputShortcutTest, KeysClickTheControlsOfTheShortcutTable) {
    struct Case {
        std::vector<std::string> keys;
        std::string typed;
        std::vector<std::string> clicks;
    } cases[] = {
        {{"5"}, "5", {"ExtrudeButton"}},
        {{"1"}, "1", {"DrawButton"}},
        {{"2"}, "2", {"EreaseButton"}},
        {{"9"}, "9", {"ObjectButton"}},
        {{"0"}, "0", {}},
        {{"1", "2"}, "12", {}},
        {{}, "12", {}},
        {{}, "7", {"MoveButton"}},
        {{"left ctrl", "z"}, "", {"UndoButton"}},
        {{"right ctrl", "z"}, "", {"UndoButton"}},
        {{"left shift", "left ctrl", "d"}, "", {"OptionsButton", "SaveAndQuitButton"}},
        {{"left ctrl", "d"}, "", {"YesButton"}},
        {{"escape"}, "", {"QuitButton"}},
        {{"r"}, "r", {"VolumeMenuButton"}},
        {{"z"}, "z", {}},
        {{"left ctrl"}, "", {}},
        {{"x"}, "x", {}},
    };
    for (const Case& c : cases) {
        std::string label;
        // Builds the failure label: ctrl with z reads as `left ctrl+z+ typing ""`.
        for (const std::string& k : c.keys) label += k + "+";
        SCOPED_TRACE(label + " typing \"" + c.typed + "\"");
        // Whole lists are compared, so a missing, extra or reordered click fails; the ctrl, shift
        // and d row needs its two clicks in that order.
        EXPECT_EQ(Press(c.keys, c.typed), c.clicks);
    }
}

// Feeds the keys by hand, since Press releases them in the same call and could not show a key that
// stays down over several frames.
TEST_F(UserInputShortcutTest, HoldingCtrlThenPressingZClicksUndoOncePerPress) {
    clicked.clear();
    engine::Input::FeedKey("left ctrl", true);
    Step();
    engine::Input::FeedKey("z", true);
    Step();
    Step();  // still held: no new key went down
    // The list is not cleared after this, so the last check expects both clicks together.
    EXPECT_EQ(clicked, Names{"UndoButton"});
    engine::Input::FeedKey("z", false);
    // The release gets a frame of its own, so that the next z counts as a new press while ctrl
    // stays down.
    Step();
    engine::Input::FeedKey("z", true);
    Step();
    EXPECT_EQ(clicked, (Names{"UndoButton", "UndoButton"}));
}

// The steps build on each other: a button that was switched off stays off, so later steps use
// other keys.
TEST_F(UserInputShortcutTest, NumberKeysNeedTheEditorPanelAndOnlyActiveButtonsAreClicked) {
    input->minecraftGUI = nullptr;
    EXPECT_EQ(Press({"5"}, "5"), Names{});
    // The panel is put back first, so that the next empty result can come only from the inactive
    // button.
    input->minecraftGUI = panel;
    f.scene.Find("ExtrudeButton")->SetActive(false);
    EXPECT_EQ(Press({"5"}, "5"), Names{});
    panel->SetActive(false);
    // Uses 1 instead of 5 because DrawButton itself was never switched off; just its parent is
    // hidden.
    EXPECT_EQ(Press({"1"}, "1"), Names{}) << "a hidden panel's buttons are not active";
    // QuitButton is a child of the canvas, not of the panel, so it has to be switched off itself.
    f.scene.Find("QuitButton")->SetActive(false);
    EXPECT_EQ(Press({"escape"}), Names{});
}

TEST_F(UserInputShortcutTest, TypingIntoASelectedInputFieldTriggersNoShortcut) {
    engine::GameObject& fieldObject = f.scene.CreateGameObject("SaveNameInputField", &canvas->transform());
    engine::ui::RequireRectTransform(fieldObject).Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 30});
    fieldObject.AddComponent<engine::ui::Image>();
    engine::GameObject& label = f.scene.CreateGameObject("Text", &fieldObject.transform());
    engine::ui::RequireRectTransform(label);
    auto& text = label.AddComponent<engine::ui::Text>();
    auto& field = fieldObject.AddComponent<engine::ui::InputField>();
    field.textComponent = &text;
    // The text component is wired before the field is selected, and one frame passes before any
    // key is fed.
    field.Select();
    Step();
    EXPECT_EQ(Press({"5"}, "5"), Names{});
    EXPECT_EQ(Press({"left ctrl", "z"}), Names{});
    engine::ui::EventSystem::current()->SetSelectedGameObject(nullptr);
    // The same key works again once the selection is cleared, which shows that the selection, not
    // the setup, held the shortcut back.
    EXPECT_EQ(Press({"5"}, "5"), Names{"ExtrudeButton"});
}

}  // namespace

namespace {

// The constructor makes no RedoButton, so the redo has to show in the creation's size instead of
// in `clicked`.
TEST_F(UserInputShortcutTest, CtrlShiftZAndCtrlYRedoThroughTheEditorWithoutARedoButton) {
    for (const std::vector<std::string>& keys : {std::vector<std::string>{"left shift", "left ctrl", "z"},
                                                 std::vector<std::string>{"right ctrl", "y"}}) {
        // Each round grows the creation by 2, undoes that and redoes it by key. The second round
        // therefore starts 2 larger than the first, which is why sizes are compared with `grown`
        // and not with a constant.
        f.stack().PushAction(f.blockEditor->ChangeSizeAndKeepBlocks(f.size() + 2));
        const int grown = f.size();
        f.editor->UndoAction();
        // Stops here if the undo failed, because the size check after the key press would then
        // pass without a redo.
        ASSERT_EQ(f.size(), grown - 2);
        EXPECT_EQ(Press(keys), Names{}) << "no undo click either";
        EXPECT_EQ(f.size(), grown);
        EXPECT_FALSE(f.editor->CanRedo());
    }
}

// With a RedoButton in the scene both key combinations click it, and UndoButton stays out of the
// list although ctrl and z are down.
TEST_F(UserInputShortcutTest, CtrlShiftZAndCtrlYClickTheRedoButton) {
    AddButton("RedoButton", canvas, 400);
    // Gives the new button a frame in the scene before the keys look for it.
    Step();
    EXPECT_EQ(Press({"left shift", "left ctrl", "z"}), Names{"RedoButton"});
    EXPECT_EQ(Press({"left ctrl", "y"}), Names{"RedoButton"});
    EXPECT_EQ(Press({"y"}, "y"), Names{});
}

}  // namespace
