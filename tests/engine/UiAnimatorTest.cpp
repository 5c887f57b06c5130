/*
 * Checks that an animator moves through its states and writes the values of its clips into a
 * panel. The fixture builds the panel, two clips and a controller with three states; a test sets
 * triggers or other parameters and then steps frames of a chosen length, since parameters are
 * acted on when a frame runs. A frame of zero seconds enters a state without moving its clip on,
 * which makes the later times exact. Tests that change the shared controller pass it to
 * SetController again before they go on.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/support/UiTestScene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui::test {
namespace {

using Type = AnimatorControllerParameter::Type;

// A panel that slides up by 200 units and fades in when opened, and back when closed.
class UiAnimatorTest : public UiTest {
  protected:
    // Anchors and pivot sit at the middle of the bottom edge, so the anchored y is the height of
    // the panel's lower edge above the bottom of the screen. An empty curve path addresses the
    // object that carries the animator, here the panel itself.
    UiAnimatorTest() {
        panel = &MakeRect("OptionsPanel", {300, 0}, {200, 100});
        panel->SetAnchoredPosition({0, 0});
        panel->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {200, 100});
        panel->gameObject().AddComponent<Image>();
        group = &panel->gameObject().AddComponent<CanvasGroup>();
        auto open = std::make_shared<AnimationClip>();
        open->name = "Open";
        open->Add("", AnimatedProperty::AnchoredPositionY,
                  {{0.0f, 0.0f, Interpolation::Linear}, {0.5f, 200.0f}});
        // Same length as the position curve but eased. A quarter of the way in, smooth gives 3 *
        // 0.25² - 2 * 0.25³ = 0.15625, where linear would give 0.25.
        open->Add("", AnimatedProperty::GroupAlpha, {{0.0f, 0.0f, Interpolation::Smooth}, {0.5f, 1.0f}});
        auto close = std::make_shared<AnimationClip>();
        close->name = "Close";
        close->Add("", AnimatedProperty::AnchoredPositionY,
                   {{0.0f, 200.0f, Interpolation::Linear}, {0.5f, 0.0f}});
        controller = std::make_shared<AnimatorController>();
        // Idle has no clip, so the panel keeps whatever values it has while the animator is there.
        controller->AddState("Idle").AddState("Open", open).AddState("Closed", close);
        // Open is reached from both Idle and Closed on the same trigger, so the panel can be
        // opened again after it was closed.
        controller->AddTriggerTransition("Idle", "Open", "PanelTrigger");
        controller->AddTriggerTransition("Closed", "Open", "PanelTrigger");
        controller->AddTriggerTransition("Open", "Closed", "PanelTriggerReverse");
        animator = &panel->gameObject().AddComponent<Animator>();
        animator->SetController(controller);
    }
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    // Kept as a member so that tests can add states and transitions to the very controller the
    // animator was given.
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
};

// SetTrigger just records the trigger; the state changes when the next frame runs. That is why
// Idle is still reported between the call and Frame().
TEST_F(UiAnimatorTest, ATriggerChangesTheStateAtTheEndOfTheFrame) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("PanelTrigger");
    EXPECT_TRUE(animator->IsInState("Idle")) << "the state is read before the animator has run";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Frame();
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_FALSE(animator->GetBool("PanelTrigger")) << "taking the transition used the trigger up";
    animator->SetTrigger("PanelTriggerReverse");
    Frame();
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(UiAnimatorTest, ClipsMoveAndFadeThePanelOverTime) {
    animator->SetTrigger("PanelTrigger");
    Frame(0.0f);  // enter the state at time 0
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    Frame(0.125f);
    EXPECT_NEAR(panel->anchoredPosition().y, 50.0f, 1e-3f) << "linear: a quarter of the way";
    EXPECT_NEAR(group->alpha, 0.15625f, 1e-5f) << "smooth: slow out of the first key";
    Frame(0.125f);
    EXPECT_NEAR(panel->anchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    // The clip is 0.5 s long and has already run 0.25 s, so this step goes well past its end. It
    // does not loop, and the values stay at the last keys.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 200.0f) << "the last key holds";
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    // The 200 wide panel is centred on the 800 wide screen, so x runs from 300 to 500. Moved up by
    // 200 with a height of 100, y runs from 200 to 300.
    ExpectRect(panel->pixelRect(), {300, 200}, {500, 300});

    // The group's alpha reaches what is drawn.
    group->alpha = 0.5f;
    // The finished clip still holds alpha at 1, and a running animator could write that over the
    // 0.5 set by hand.
    animator->enabled = false;
    const DrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_FLOAT_EQ(list.quads[0].color.w, 0.5f);
}

// A trigger that no transition takes stays set across frames. The reverse trigger waits through
// Idle, and even the frame that enters Open does not use it, because one transition is taken per
// frame here; the next frame then closes the panel.
TEST_F(UiAnimatorTest, AnUnusedTriggerStaysSetUntilResetOrUsed) {
    animator->SetTrigger("PanelTriggerReverse");  // nothing leaves Idle on it
    Frame();
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("PanelTrigger");
    Frame();
    EXPECT_TRUE(animator->IsInState("Open"));
    Frame();
    EXPECT_TRUE(animator->IsInState("Closed")) << "the stale trigger fired as soon as it could";

    animator->SetTrigger("PanelTriggerReverse");
    // Without the reset, the second of the two frames below would close the panel again, as it did
    // above.
    animator->ResetTrigger("PanelTriggerReverse");
    animator->SetTrigger("PanelTrigger");
    Frame();
    Frame();
    EXPECT_TRUE(animator->IsInState("Open")) << "a reset trigger is gone";
}

TEST_F(UiAnimatorTest, AnyStateTransitionsAndExitTimes) {
    auto flash = std::make_shared<AnimationClip>();
    flash->Add("", AnimatedProperty::ScaleX, {{0.0f, 1.5f}, {0.2f, 1.0f}});
    controller->AddState("Flash", flash);
    // An empty source name stands for any state, so this also leaves Open, which has no Flash
    // transition of its own. The trigger and the state share a name without clashing.
    controller->AddTriggerTransition("", "Flash", "Flash");
    AnimatorTransition back;
    back.from = "Flash";
    back.to = "Idle";
    // This transition has no condition, so the exit time alone takes it. The time is a fraction of
    // the clip's length: 1.0 means after the full 0.2 s.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    controller->AddTransition(back);
    animator->SetController(controller);

    animator->SetTrigger("PanelTrigger");
    Frame();
    animator->SetTrigger("Flash");
    Frame(0.0f);
    EXPECT_TRUE(animator->IsInState("Flash")) << "from any state";
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1.5f);
    // 0.1 s of 0.2 s is a normalized time of 0.5, short of the exit time. The next step brings it
    // to 0.25 / 0.2 = 1.25, and the animator goes back to Idle.
    Frame(0.1f);
    EXPECT_TRUE(animator->IsInState("Flash"));
    Frame(0.15f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "back once the clip has played";
    // Idle has no clip to write the scale, so this is the last key of Flash left in place.
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1.0f);
}

TEST_F(UiAnimatorTest, BoolAndIntegerConditions) {
    controller->AddParameter("Open", Type::Bool).AddParameter("Page", Type::Int);
    AnimatorTransition t;
    t.from = "Idle";
    t.to = "Open";
    // Greater is strict: with a threshold of 1, a Page of 1 fails and 2 passes. The bool named
    // Open is a parameter and separate from the state of that name.
    t.conditions = {{"Open", AnimatorCondition::Mode::If, 0}, {"Page", AnimatorCondition::Mode::Greater, 1}};
    controller->AddTransition(t);
    animator->SetController(controller);
    animator->SetBool("Open", true);
    animator->SetInteger("Page", 1);
    Frame();
    EXPECT_TRUE(animator->IsInState("Idle")) << "both conditions must hold";
    animator->SetInteger("Page", 2);
    Frame();
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_TRUE(animator->GetBool("Open")) << "bools are not used up";
    EXPECT_EQ(animator->GetInteger("Page"), 2);
}

TEST_F(UiAnimatorTest, ATransitionWithADurationCrossFades) {
    // The fixture's immediate transition from Open to Closed would otherwise compete with the
    // fading one added next, whose last argument is the fade's length in seconds.
    controller->transitions.clear();
    controller->AddTriggerTransition("Open", "Closed", "PanelTriggerReverse", 0.2f);
    animator->SetController(controller);
    // The second argument is a normalized start time, so 1.0 puts the panel at the end of the
    // clip, at 200, without playing it.
    animator->Play("Open", 1.0f);
    Frame(0.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 200.0f);
    animator->SetTrigger("PanelTriggerReverse");
    Frame(0.0f);
    EXPECT_TRUE(animator->IsInTransition());
    Frame(0.1f);
    // Halfway through the fade: between the open clip's 200 and the closing clip's 160.
    EXPECT_NEAR(panel->anchoredPosition().y, 180.0f, 1e-3f);
    Frame(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    // The fade is over after 0.2 s and the closing clip counts alone. It has run since the fade
    // began, so it is at 0.2 / 0.5 = 0.4 of its way: 200 - 80 = 120.
    EXPECT_NEAR(panel->anchoredPosition().y, 120.0f, 1e-3f);
}

TEST_F(UiAnimatorTest, UnknownNamesAreReportedOnceAndChangeNothing) {
    std::vector<std::string> lines;
    Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
    animator->SetTrigger("NoSuchTrigger");
    animator->SetTrigger("NoSuchTrigger");
    animator->SetBool("PanelTrigger", true);  // a trigger, not a bool
    animator->Play("NoSuchState");
    Frame();
    // The sink writes into a local vector, so the previous one must be back before this function
    // returns; a later log line would otherwise reach a dead object.
    Log::SetSink(previous);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Three lines for four bad calls: the repeated trigger name is logged once, the trigger used
    // as a bool once and the unknown state once.
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(UiAnimatorTest, ClipsCanSwitchChildrenOnAndOff) {
    RectTransform& badge = MakeRect("Badge", {0, 0}, {10, 10}, &panel->transform());
    auto blink = std::make_shared<AnimationClip>();
    blink->loop = true;
    // The path names a child of the animator's object, and 1 and 0 mean on and off. Constant holds
    // 1 until 0.5 s instead of sliding down. The last key repeats the 0 to make the clip, and so
    // the loop, 1 s long.
    blink->Add("Badge", AnimatedProperty::Active,
               {{0.0f, 1.0f, Interpolation::Constant}, {0.5f, 0.0f}, {1.0f, 0.0f}});
    controller->AddState("Blink", blink);
    animator->SetController(controller);
    animator->Play("Blink");
    Frame(0.25f);
    EXPECT_TRUE(badge.gameObject().activeSelf());
    Frame(0.5f);
    EXPECT_FALSE(badge.gameObject().activeSelf());
    Frame(0.5f);  // 1.25 s: looped round to the start
    EXPECT_TRUE(badge.gameObject().activeSelf());
}

}  // namespace
}  // namespace engine::ui::test
