/*
 * Checks the text form of animator controllers: what the parser builds from a full example, how
 * that controller then runs, and which error it raises for broken input. The example goes through
 * ParseAnimatorController into an Animator on a menu, whose named child the curves move and fade.
 * The broken inputs go through the same parser and must end in an AnimatorFormatError that starts
 * with the file name and line number. A last test covers the property names used in curve lines.
 */
#include <gtest/gtest.h>

#include "engine/support/UiTestScene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorText.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui::test {
namespace {

class UiAnimatorTextTest : public UiTest {};

// The text is read line by line: a curve belongs to the clip above it and a key to the curve above
// it. A key gives time, value and an optional interpolation. Names with spaces need quotes. Page
// starts at 0, so the condition Page == 0 holds without anyone setting it.
constexpr const char* kMenu = R"(# The root menu slides in from below and fades in.
parameter trigger ShowMenu
parameter trigger HideButtonContainer
parameter int Page 0

clip Show
curve "Button Container" anchoredPosition.y
key 0 -600 linear
key 0.5 0
curve "Button Container" groupAlpha
key 0 0 constant
key 0.25 1

clip Hide
curve "Button Container" anchoredPosition.y
key 0 0 smooth
key 0.5 -600

state Idle
state Shown clip=Show
state Hidden clip=Hide speed=2
default Idle

transition any -> Shown when ShowMenu noself
transition Shown -> Hidden when HideButtonContainer and Page == 0 duration=0.1
transition Hidden -> Idle exit=1
)";

TEST_F(UiAnimatorTextTest, AControllerFromTextRunsLikeOneBuiltInCode) {
    // The second argument is the name that error messages put in front of the line number; no file
    // is opened for it here.
    const auto controller = ParseAnimatorController(kMenu, "Menu.anim");
    // An ASSERT, because the lines below index into these lists and would read past the end if one
    // were shorter.
    ASSERT_EQ(controller->states.size(), 3u);
    EXPECT_EQ(controller->parameters.size(), 3u);
    ASSERT_EQ(controller->transitions.size(), 3u);
    EXPECT_EQ(controller->transitions[0].from, "") << "\"any\" means from any state";
    EXPECT_FALSE(controller->transitions[0].canTransitionToSelf);
    EXPECT_FLOAT_EQ(controller->transitions[1].duration, 0.1f);
    EXPECT_EQ(controller->transitions[1].conditions.size(), 2u);
    EXPECT_TRUE(controller->transitions[2].hasExitTime);
    EXPECT_FLOAT_EQ(controller->FindState("Hidden")->speed, 2.0f);

    RectTransform& menu = MakeRect("Canvas Menu", {0, 0}, {800, 600});
    // The curves look for a child of the animator's object by this name, so it must match the
    // quoted name in the text exactly.
    RectTransform& container = MakeRect("Button Container", {0, 0}, {200, 300}, &menu.transform());
    container.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {200, 300});
    CanvasGroup& group = container.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    Animator& animator = menu.gameObject().AddComponent<Animator>();
    animator.SetController(controller);

    animator.SetTrigger("ShowMenu");
    Frame(0.0f);
    EXPECT_TRUE(animator.IsInState("Shown"));
    Frame(0.25f);
    // Half of the 0.5 s slide from -600 to 0 has passed, which gives -300. The alpha curve holds 0
    // up to its key at 0.25 s, then jumps to 1.
    EXPECT_FLOAT_EQ(container.anchoredPosition().y, -300.0f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    animator.SetTrigger("HideButtonContainer");
    // The running clip is moved on first and the trigger taken after that, so Hidden is entered at
    // its time 0 however long this frame is. Hidden already counts as the current state while the
    // 0.1 s fade is still to come.
    Frame(0.5f);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    Frame(0.2f);  // the fade is over; at twice the speed the clip has run 0.4 of its 0.5 s
    // 0.4 s of 0.5 s is 0.8 of the clip, and smooth turns that into 0.64 * 1.4 = 0.896, so y is
    // about -537.6.
    EXPECT_NEAR(container.anchoredPosition().y, -600.0f * (0.8f * 0.8f * (3 - 2 * 0.8f)), 1e-2f);
    // At double speed this adds 0.2 s, which makes 0.6 s in a 0.5 s clip. The exit time of 1 is
    // passed, and Idle, having no clip, leaves y at -600.
    Frame(0.1f);
    EXPECT_TRUE(animator.IsInState("Idle")) << "the exit time took it back";
    EXPECT_FLOAT_EQ(container.anchoredPosition().y, -600.0f);
}

// One broken text and the start of the error it must give.
struct BadCase {
    const char* text;
    const char* message;  // the error names the line and says what is wrong
};

TEST_F(UiAnimatorTextTest, MistakesAreReportedWithTheirLine) {
    const BadCase cases[] = {
        {"state A\nfrobnicate", "x.anim:2: unknown statement \"frobnicate\""},
        {"parameter colour X", "x.anim:1: unknown parameter type \"colour\""},
        {"curve . scale.x", "x.anim:1: a curve belongs to a clip"},
        {"clip C\ncurve . rotation", "x.anim:2: unknown property \"rotation\""},
        {"clip C\ncurve . scale.x\nkey 1 2\nkey 0.5 1", "x.anim:4: keys must be in time order"},
        {"clip C\ncurve . scale.x\nkey 0,5 1", "x.anim:3: \"0,5\" is not a number"},
        {"clip C\ncurve . scale.x\nkey nan 1", "x.anim:3: \"nan\" is not a number"},
        {"clip C\ncurve . scale.x\nkey 0 -inf", "x.anim:3: \"-inf\" is not a number"},
        {"state A speed=infinity", "x.anim:1: \"infinity\" is not a number"},
        {"clip C\ncurve . scale.x\nstate A clip=C", "x.anim:2: a curve needs at least one key"},
        {"state A clip=Missing", "x.anim:1: unknown clip \"Missing\""},
        {"state A\nstate A", "x.anim:2: state \"A\" defined twice"},
        {"state A\ntransition A -> B when Go", "x.anim:2: unknown parameter \"Go\""},
        {"parameter trigger Go\nstate A\ntransition A -> B when Go", "x.anim:3: unknown state \"B\""},
        {"parameter trigger Go\nstate A\ntransition A -> A",
         "x.anim:3: a transition needs a condition or an exit time"},
        {"parameter int N\nstate A\ntransition A -> A when N", "x.anim:3: \"N\" is a number"},
        {"parameter bool B\nstate A\ntransition A -> A when B > 1", "x.anim:3: \"B\" is a trigger or bool"},
        {"state A\ntransition A -> A exit=1 colour=red", "x.anim:2: unexpected \"colour=red\""},
        {"state A\ndefault Z", "x.anim:2: unknown default state \"Z\""},
        {"curve \"open", "x.anim:1: unclosed quote"},
        {"# nothing but a comment", "x.anim:1: no states"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseAnimatorController(c.text, "x.anim");
            // Reached when the parser did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AnimatorFormatError& e) {
            // Searching backwards from position 0 can match nowhere but at the start, so this is a
            // test for a prefix. The parser may add more text after the expected words.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST_F(UiAnimatorTextTest, PropertyNamesRoundTrip) {
    // The loop relies on the enumerators counting up from 0 without gaps and on Active being the
    // last. A property added after Active is not covered until this bound is moved.
    for (int i = 0; i <= static_cast<int>(AnimatedProperty::Active); ++i) {
        const auto p = static_cast<AnimatedProperty>(i);
        EXPECT_EQ(AnimatedPropertyFromName(NameOf(p)), p);
    }
    // The lookup is case-sensitive, and an unknown name gives an empty optional, not an exception.
    EXPECT_EQ(AnimatedPropertyFromName("Scale.X"), std::nullopt);
}

}  // namespace
}  // namespace engine::ui::test
