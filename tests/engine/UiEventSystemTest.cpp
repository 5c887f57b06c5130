/*
 * Checks the way from raw input to UI controls: which object the pointer hits, when a press
 * becomes a click, and what is selected, hovered or tinted as a result. Input is fed into the
 * static Input state, and a frame then lets the event system and the controls act on it. The
 * touch, mouse and tap helpers include such a frame, whereas tests that call Input::Feed...
 * themselves must run it before they look at the outcome. The later tests cover finding a control
 * by name and the point at which a scripted tap reaches it.
 */
#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui::test {
namespace {

class UiEventSystemTest : public UiTest {
  protected:
    // The listener keeps a reference to the caller's counter, so the counter must live as long as
    // the button can still be clicked. Tests declare it before they create the button.
    Button& CountingButton(const std::string& name, Vector2 lowerLeft, Vector2 size, int& clicks,
                           Transform* parent = nullptr) {
        Button& b = MakeControl<Button>(name, lowerLeft, size, parent);
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(UiEventSystemTest, PressAndReleaseOnAButtonClicksItOnce) {
    int clicks = 0;
    CountingButton("Button", {100, 100}, {200, 100}, clicks);
    TouchDown({150, 150});
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    // The frames between press and release show that holding does not click. Those after the
    // release show that the click is not repeated.
    Frames(3);
    TouchUp({160, 140});
    EXPECT_EQ(clicks, 1);
    Frames(3);
    EXPECT_EQ(clicks, 1);

    MouseDown({150, 150});
    MouseUp({150, 150});
    EXPECT_EQ(clicks, 2) << "the mouse clicks as a touch does";
}

TEST_F(UiEventSystemTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    int a = 0, b = 0;
    CountingButton("A", {0, 0}, {100, 100}, a);
    CountingButton("B", {200, 0}, {100, 100}, b);
    TouchDown({50, 50});
    // The pointer has left A before the release, and B never got the press. A click needs both on
    // the same button.
    TouchMove({250, 50});
    TouchUp({250, 50});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    // Sliding off and back onto the pressed button still clicks it.
    TouchDown({50, 50});
    TouchMove({250, 50});
    TouchMove({60, 50});
    TouchUp({60, 50});
    EXPECT_EQ(a, 1);
}

TEST_F(UiEventSystemTest, TheTopmostObjectTakesThePointer) {
    int back = 0, front = 0;
    CountingButton("Back", {0, 0}, {200, 200}, back);
    // Both buttons contain the point (100, 100). Only the back one contains (10, 10), as the front
    // one starts at 50.
    CountingButton("Front", {50, 50}, {100, 100}, front);  // a later sibling is drawn on top
    Tap({100, 100});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Tap({10, 10});
    EXPECT_EQ(back, 1);

    // A plain image on top blocks the button below it, like a popup's background.
    RectTransform& cover = MakeRect("Cover", {0, 0}, {200, 200});
    // The colour is fully transparent, yet the image still takes the tap: being a raycast target
    // counts, not being visible.
    cover.gameObject().AddComponent<Image>().color = Color(0, 0, 0, 0);
    Tap({10, 10});
    EXPECT_EQ(back, 1);
    // A label inside a button passes the click to the button.
    int labelled = 0;
    // Placed at x = 400, outside the 200 x 200 cover, which would otherwise take this tap as well.
    Button& withLabel = CountingButton("Labelled", {400, 0}, {100, 50}, labelled);
    RectTransform& label = MakeRect("Label", {0, 0}, {100, 50}, &withLabel.transform());
    // The label's image is hit first. It handles no clicks, so the event climbs to the nearest
    // parent that does, which is the button.
    label.gameObject().AddComponent<Image>();
    Tap({450, 25});
    EXPECT_EQ(labelled, 1);
}

// Goes through the ways a control can drop out, from one that still blocks to one that is gone. A
// control that is not interactable takes the tap and swallows it, so neither button is clicked and
// nothing is selected.
TEST_F(UiEventSystemTest, DisabledButtonsIgnoreThePointerButStillCoverWhatIsBelow) {
    int back = 0, front = 0;
    CountingButton("Back", {0, 0}, {200, 200}, back);
    Button& f = CountingButton("Front", {0, 0}, {200, 200}, front);
    f.SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    f.SetInteractable(true);
    // The button is interactable again by its own setting, so what locks it now is the group,
    // which here sits on the same object.
    f.gameObject().AddComponent<CanvasGroup>().interactable = false;
    Tap({100, 100});
    EXPECT_EQ(front, 0) << "a canvas group locks the controls below it";

    // With blocksRaycasts off the raycast passes over the button and finds the one behind, which
    // gets its first click.
    f.GetComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({100, 100});
    EXPECT_EQ(back, 1) << "and can let the pointer through";

    f.gameObject().SetActive(false);
    // The group blocks again, so the tap can reach the back button for one reason only: the front
    // one is inactive.
    f.GetComponent<CanvasGroup>()->blocksRaycasts = true;
    Tap({100, 100});
    EXPECT_EQ(back, 2) << "an inactive button is not there at all";
}

TEST_F(UiEventSystemTest, PointerOverUiIsAnsweredForTheMouseAndForEachFinger) {
    RectTransform& panel = MakeRect("Panel", {0, 0}, {200, 200});
    panel.gameObject().AddComponent<Image>();
    RectTransform& decoration = MakeRect("Decoration", {300, 0}, {200, 200});
    // The decoration is drawn like the panel but is not a raycast target, so the pointer over it
    // counts as over the open screen.
    decoration.gameObject().AddComponent<Image>().raycastTarget = false;

    Input::FeedMouseMove({100, 100});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Input::FeedMouseMove({400, 100});
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "graphics that are not raycast targets do not count";

    Input::FeedTouch(3, TouchPhase::Began, {100, 100});
    Input::FeedTouch(7, TouchPhase::Began, {600, 500});
    // Starts the input frame without running the scene. The queries below must therefore answer
    // for the new fingers from the current input, before any Update has seen them.
    Input::BeginFrame();
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    EXPECT_FALSE(events->IsPointerOverGameObject(7));
    EXPECT_FALSE(events->IsPointerOverGameObject(9)) << "no such finger";
    // Completes the frame begun by hand above, so that the scene also gets to see the two touches.
    scene.RunFrame(kFrame);
}

TEST_F(UiEventSystemTest, PressingAControlSelectsItAndPressingElsewhereClearsTheSelection) {
    int clicks = 0;
    Button& b = CountingButton("Button", {0, 0}, {100, 100}, clicks);
    RectTransform& panel = MakeRect("Panel", {300, 0}, {100, 100});
    panel.gameObject().AddComponent<Image>();

    // Other components asking in their Update see the press of this very frame.
    GameObject* seenAtPress = nullptr;
    struct Watcher : Component {
        // Points at the test's local variable and must be set before the first frame, since Update
        // writes through it without a check.
        GameObject** seen = nullptr;
        void Update() override {
            // A touch also counts as mouse button 0, which is how the TouchDown below sets this
            // off. The condition holds just in the frame of the press, so later frames do not
            // overwrite what was seen.
            if (Input::GetMouseButtonDown(0)) *seen = EventSystem::current()->currentSelectedGameObject();
        }
    };
    // Created before nothing else on purpose: it runs before the event system's own Update.
    scene.CreateGameObject("Watcher").AddComponent<Watcher>().seen = &seenAtPress;

    TouchDown({50, 50});
    // The watcher asked during its own Update, so the press must already have changed the
    // selection by then and not one frame later.
    EXPECT_EQ(seenAtPress, &b.gameObject());
    TouchUp({50, 50});
    EXPECT_EQ(events->currentSelectedGameObject(), &b.gameObject()) << "the selection outlives the click";

    Tap({350, 50});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a non-control clears it";
    // Selected again from code, because the tap on the panel has just cleared the selection and
    // the next tap needs something to clear.
    b.Select();
    Tap({600, 500});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "so does the empty screen";
}

TEST_F(UiEventSystemTest, ADestroyedSelectionOrPressedButtonIsForgotten) {
    int clicks = 0;
    Button& b = CountingButton("Button", {0, 0}, {100, 100}, clicks);
    TouchDown({50, 50});
    // Makes sure the button is selected and held down before it goes; otherwise the checks after
    // it would pass without testing anything.
    ASSERT_EQ(events->currentSelectedGameObject(), &b.gameObject());
    scene.Destroy(b.gameObject());
    // The object is destroyed in the middle of a press. This frame lets the removal take effect,
    // and the release that follows must not reach the button that was pressed.
    Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    TouchUp({50, 50});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystemTest, DestroyingTheBranchUnderTheMouseIsSafe) {
    // A second canvas under a plain scene object, as a scene file may build it.
    GameObject& holder = scene.CreateGameObject("Holder");
    GameObject& second = scene.CreateGameObject("Second Canvas", &holder.transform());
    second.AddComponent<Canvas>().sortingOrder = 1;
    Button& b = MakeControl<Button>("Button", {0, 0}, {100, 100}, &second.transform());
    Input::FeedMouseMove({50, 50});
    Frame();
    // Hover is set when a frame runs. It must hold here so that the branch is destroyed while the
    // button is both hovered and, after the next frame, pressed.
    ASSERT_TRUE(b.isPointerInside());
    Input::FeedMouseButton(0, true);
    Frame();
    scene.Destroy(holder);
    Frame();
    // Moving and releasing are the two moments at which the old hovered and pressed objects would
    // be told about it. Both happen after the branch has gone.
    Input::FeedMouseMove({60, 60});
    Frame();
    Input::FeedMouseButton(0, false);
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiEventSystemTest, AControlFindsAnImageAddedAfterIt) {
    RectTransform& rt = MakeRect("Button", {0, 0}, {100, 100});
    // Added by hand, with the image second, so that the button starts with no graphic on its
    // object and has to look for one later.
    Button& b = rt.gameObject().AddComponent<Button>();
    Image& image = rt.gameObject().AddComponent<Image>();
    // Without a fade the pressed colour is there in the same frame, and the tint can be compared
    // exactly.
    b.colors.fadeDuration = 0.0f;
    TouchDown({50, 50});
    EXPECT_EQ(b.targetGraphic, &image);
    EXPECT_EQ(image.tintColor(), b.colors.pressedColor);
    TouchUp({50, 50});
}

TEST_F(UiEventSystemTest, ButtonsTintTheirImageByState) {
    Button& b = MakeControl<Button>("Button", {0, 0}, {100, 100});
    b.colors.fadeDuration = 0.0f;
    Image& image = *b.image();
    Frame();
    EXPECT_EQ(image.tintColor(), b.colors.normalColor);
    TouchDown({50, 50});
    EXPECT_EQ(image.tintColor(), b.colors.pressedColor);
    TouchUp({50, 50});
    // Releasing does not lead back to the normal colour: the press selected the button, and it
    // stays selected.
    EXPECT_EQ(image.tintColor(), b.colors.selectedColor);
    b.SetInteractable(false);
    Frame();
    EXPECT_EQ(image.tintColor(), b.colors.disabledColor);
    // The tint multiplies what is drawn.
    const DrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 1u);
    // The image's own colour is white, so the product of colour and tint is the tint itself.
    EXPECT_EQ(list.quads[0].color, b.colors.disabledColor);

    // The fade takes its time.
    b.SetInteractable(true);
    b.colors.fadeDuration = 0.1f;
    Frame();  // the button notices and starts the fade
    Frame(0.05f);
    // 0.05 s into a fade of 0.1 s. The test asks only that the alpha lies between the two ends and
    // does not fix the shape of the fade.
    const Color halfway = image.tintColor();
    EXPECT_GT(halfway.w, b.colors.disabledColor.w);
    EXPECT_LT(halfway.w, 1.0f);
    Frame(0.1f);
    // The button was not deselected while it was disabled, so it fades to the selected colour and
    // not to the normal one.
    EXPECT_EQ(image.tintColor(), b.colors.selectedColor);
}

TEST_F(UiEventSystemTest, SpriteSwapShowsThePressedSprite) {
    Button& b = MakeControl<Button>("Button", {0, 0}, {100, 100});
    auto texture = std::make_shared<engine::Image>(4, 4);
    const Sprite normal(texture, "normal");
    Sprite pressed(texture, "pressed");
    // The two sprites share one texture and differ in name and region, so the comparisons below
    // cannot mix them up.
    pressed.rect = RectInt{0, 0, 2, 2};
    b.transition = Selectable::Transition::SpriteSwap;
    b.image()->sprite = normal;
    b.spriteState.pressedSprite = pressed;
    Frame();
    EXPECT_EQ(b.image()->activeSprite(), normal);
    TouchDown({50, 50});
    EXPECT_EQ(b.image()->activeSprite(), pressed);
    TouchUp({50, 50});
    // The release leaves the button selected, but no sprite was given for that state, so the image
    // shows its own sprite again.
    EXPECT_EQ(b.image()->activeSprite(), normal);
}

TEST_F(UiEventSystemTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    ToggleGroup& group = canvasObject->AddComponent<ToggleGroup>();
    Toggle& a = MakeControl<Toggle>("A", {0, 0}, {50, 50});
    Toggle& b = MakeControl<Toggle>("B", {100, 0}, {50, 50});
    RectTransform& check = MakeRect("Checkmark", {0, 0}, {50, 50}, &b.transform());
    b.graphic = &check.gameObject().AddComponent<Image>();
    std::vector<bool> bChanges;
    b.onValueChanged.AddListener([&](bool on) { bChanges.push_back(on); });
    // Switched off without calling the listeners, so bChanges is still empty when the taps start.
    // It happens before the toggles join the group, which would otherwise have a say in it.
    b.SetIsOnWithoutNotify(false);
    a.SetGroup(&group);
    b.SetGroup(&group);
    Frame();
    // The check mark is hidden through the alpha of its tint. Its object stays active, and its own
    // colour is untouched.
    EXPECT_EQ(b.graphic->tintColor().w, 0.0f) << "the check mark hides while off";

    Tap({125, 25});
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn()) << "the group switched the other off";
    EXPECT_EQ(bChanges, std::vector<bool>{true});
    Tap({125, 25});
    // With allowSwitchOff false the group refuses to end up with no toggle on. The tap changes
    // nothing, and the listener is not called either, as the list at the end shows.
    EXPECT_TRUE(b.isOn()) << "the only toggle on stays on";
    group.allowSwitchOff = true;
    Tap({125, 25});
    EXPECT_FALSE(b.isOn());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The list with one value above needs none.
    EXPECT_EQ(bChanges, (std::vector<bool>{true, false}));
}

TEST_F(UiEventSystemTest, FindControlCenterGivesThePixelCentreOfTheNamedControl) {
    MakeControl<Button>("Save", {100, 100}, {200, 50});
    RectTransform& label = MakeRect("Save", {0, 500}, {50, 50});  // an earlier name twin without a control
    label.gameObject().AddComponent<Image>();
    // Half of 200 x 50 added to (100, 100) gives (200, 125). The twin's own centre would be (25,
    // 525).
    EXPECT_EQ(events->FindControlCenter("Save"), std::optional<Vector2>(Vector2(200, 125)))
        << "controls are preferred";
    EXPECT_EQ(FindControlCenter(scene, "Nothing"), std::nullopt);

    // Inside a scroll view only the visible part counts.
    RectTransform& viewport = MakeRect("Viewport", {400, 0}, {200, 200});
    viewport.gameObject().AddComponent<Mask>();
    MakeControl<Button>("Cell", {150, 50}, {100, 100}, &viewport.transform());
    // The cell starts at 400 + 150 = 550 and is 100 wide, but the viewport ends at 600. The
    // visible part from 550 to 600 has its centre at 575.
    EXPECT_EQ(events->FindControlCenter("Cell"), std::optional<Vector2>(Vector2(575, 100)));
    MakeControl<Button>("Hidden", {300, 0}, {100, 100}, &viewport.transform());
    // This one starts at x = 700, wholly outside the viewport, so it has no visible part and no
    // centre.
    EXPECT_EQ(events->FindControlCenter("Hidden"), std::nullopt);

    // The script runner's "click NAME" taps there.
    int clicks = 0;
    Button& ok = CountingButton("Ok", {600, 400}, {80, 40}, clicks);
    const auto center = events->FindControlCenter("Ok");
    // An ASSERT, because the optional is dereferenced in the next line.
    ASSERT_TRUE(center);
    Tap(*center);
    EXPECT_EQ(clicks, 1);
    ok.gameObject().SetActive(false);
    EXPECT_EQ(events->FindControlCenter("Ok"), std::nullopt);
}

// A scripted tap must land on its control: a popup parked off the screen, a switched-off button or one
// under another panel is an error that says why, never a tap into nothing.
TEST_F(UiEventSystemTest, ATappableControlIsOnTheScreenUsableAndOnTop) {
    int clicks = 0;
    CountingButton("Ok", {100, 100}, {100, 50}, clicks);
    // The label covers the whole button and is hit first at its centre. This counts as reaching
    // the button, since a tap there is passed up to it.
    MakeRect("OkLabel", {0, 0}, {100, 50}, &scene.Find("Ok")->transform()).gameObject().AddComponent<Image>();
    EXPECT_EQ(FindTappableControlCenter(scene, "Ok"), std::optional<Vector2>(Vector2(150, 125)))
        << "a child of the control taking the tap is the control's own";
    // A name that does not exist gives an empty result, while a control that exists but cannot be
    // tapped throws with the reason.
    EXPECT_EQ(FindTappableControlCenter(scene, "Nothing"), std::nullopt);

    CountingButton("Parked", {100, 9000}, {100, 50}, clicks);
    // FindControlCenter does not look at the screen's bounds and gives 9000 + 25 for the parked
    // button. The tappable form of the search adds that check.
    EXPECT_EQ(FindControlCenter(scene, "Parked"), std::optional<Vector2>(Vector2(150, 9025)));
    // Turns the outcome into text: the exception's message, or a fixed phrase if nothing was
    // thrown, so that a missing error fails the comparison visibly.
    auto reason = [&](const char* name) {
        try {
            FindTappableControlCenter(scene, name);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(reason("Parked"), "\"Parked\" is off the screen");
    CountingButton("Edge", {-50, 300}, {100, 40}, clicks);
    // The button spans x from -50 to 50, of which 0 to 50 is on the screen, so the tap goes to x =
    // 25. In y it is whole: 300 + 20 = 320.
    EXPECT_EQ(FindTappableControlCenter(scene, "Edge"), std::optional<Vector2>(Vector2(25, 320)))
        << "the part on the screen is tapped";

    Button& off = CountingButton("Off", {400, 100}, {100, 50}, clicks);
    off.SetInteractable(false);
    EXPECT_EQ(reason("Off"), "\"Off\" is not usable now");

    CountingButton("Under", {400, 300}, {100, 50}, clicks);
    // Created after the button and larger on every side, so no point of the button is left free
    // and the search has to give up.
    MakeRect("Popup", {350, 250}, {300, 200}).gameObject().AddComponent<Image>();
    EXPECT_EQ(reason("Under"), "\"Under\" is covered by \"Popup\"");
    Tap({450, 325});
    EXPECT_EQ(clicks, 0) << "the covered button really is out of reach";

    // A wide control under a smaller panel is tapped beside it.
    CountingButton("Behind", {0, 400}, {300, 100}, clicks);
    // The panel spans x from 100 to 200 and hides the button's centre at (150, 450), but leaves a
    // free strip on either side.
    MakeRect("Front", {100, 400}, {100, 100}).gameObject().AddComponent<Image>();
    const auto beside = FindTappableControlCenter(scene, "Behind");
    ASSERT_TRUE(beside);
    Tap(*beside);
    // The test does not fix the point that was chosen. It asks that a tap there reaches the
    // button, and this is the first click in the whole test.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, MaskedChildrenAreNotHitOutsideTheMask) {
    RectTransform& viewport = MakeRect("Viewport", {0, 0}, {100, 100});
    viewport.gameObject().AddComponent<Mask>();
    int clicks = 0;
    // Three times as wide as the mask. The point (250, 50) lies inside the button but outside the
    // mask, and (50, 50) lies inside both.
    CountingButton("Wide", {0, 0}, {300, 100}, clicks, &viewport.transform());
    Tap({250, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->RaycastAt({250, 50}), nullptr);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, MouseHoverHighlightsButTouchesLeaveNoHover) {
    Button& b = MakeControl<Button>("Button", {0, 0}, {100, 100});
    Input::FeedMouseMove({50, 50});
    Frame();
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Highlighted);
    Input::FeedMouseMove({500, 500});
    Frame();
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Normal);

    // Forgets the mouse position fed above, so that the hover checked at the end can come from the
    // touch alone.
    Input::Reset();
    Tap({50, 50});
    // The tap left the button selected. Clearing that leaves the button with no trace of the tap
    // apart from a hover, if there were one.
    events->SetSelectedGameObject(nullptr);
    Frame();
    EXPECT_FALSE(b.isPointerInside()) << "a lifted finger hovers nowhere";
}

}  // namespace
}  // namespace engine::ui::test
