/*
 * Checks the text scripts that drive the engine's input, first as parsed steps and error messages,
 * then by playing them against the real Input state. A script goes through InputScript::Parse,
 * which turns its lines into steps, and then through Run, which calls back into a Host for frames,
 * control positions and files. In the running tests the fixture supplies that host: a frame calls
 * Input::BeginFrame and then the test's onFrame hook, which records what a game would see.
 * Failures in parsing and in host callbacks alike are expected as a ScriptError carrying the
 * number of the script line.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/InputScript.h"

namespace engine {
namespace {

using Kind = InputScript::Step::Kind;

// The argument is one string built from adjacent literals, so the line numbers checked below count
// its \n characters, not the lines of this source file.
TEST(ScriptTest, ParsesEveryStepKind) {
    const InputScript script = InputScript::Parse(
        "# a comment line\n"
        "frames 3\n"
        "\n"
        "wait 0.5   # half a second\n"
        "down 1 10.5 20\n"
        "move 1 12 22\n"
        "up 1 12 22\n"
        "mouse down 5 6\n"
        "wheel -1.5\n"
        "key shift+ctrl+d\n"
        "text hello # not a comment\n"
        "click Save Button\n"
        "screenshot out/shot.png\n",
        "test.script");
    const auto& steps = script.steps();
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[0].kind, Kind::Frames);
    EXPECT_EQ(steps[0].frames, 3);
    EXPECT_EQ(steps[0].line, 2);
    // A wait is stored as a number of frames already at parse time: half a second at 60 frames per
    // second is 30.
    EXPECT_EQ(steps[1].frames, 30);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[2].kind, Kind::Touch);
    EXPECT_EQ(steps[2].finger, 1);
    EXPECT_EQ(steps[2].phase, TouchPhase::Began);
    EXPECT_EQ(steps[2].position, Vector2(10.5f, 20));
    EXPECT_EQ(steps[3].phase, TouchPhase::Moved);
    EXPECT_EQ(steps[4].phase, TouchPhase::Ended);
    EXPECT_EQ(steps[5].kind, Kind::Mouse);
    EXPECT_EQ(steps[6].wheel, -1.5f);
    // A bare modifier name stands for the left-hand key, and the keys keep the order in which the
    // script wrote them.
    EXPECT_EQ(steps[7].keys, (std::vector<std::string>{"left shift", "left ctrl", "d"}));
    // Text takes the rest of its line literally, including the # that begins a comment after the
    // wait step above.
    EXPECT_EQ(steps[8].text, "hello # not a comment");
    EXPECT_EQ(steps[9].text, "Save Button");
    EXPECT_EQ(steps[10].text, "out/shot.png");
}

TEST(ScriptTest, WaitRunsFramesUntilTheTimeHasPassed) {
    // Waits are rounded up to whole frames: 0.01 s is 0.6 of a frame and gives 1, and 1.01 s is
    // 60.6 frames and gives 61. The time of exactly one frame has to stay 1 and not tip over to 2.
    struct Case {
        double seconds;
        int frames;
    } cases[] = {{0, 0}, {0.01, 1}, {1.0 / 60, 1}, {0.5, 30}, {1, 60}, {1.01, 61}};
    for (const Case& c : cases) EXPECT_EQ(InputScript::FramesFor(c.seconds), c.frames) << c.seconds;
}

TEST(ScriptTest, BadLinesAreErrorsThatNameTheLine) {
    // The message is a fragment to look for, not the full text. The numeric cases separate two
    // limits: 1e999 overflows even a double and is no number at all, while 1e39, -1e300 and 4e38
    // fit a double but lie beyond the largest float, about 3.4e38, and are reported as out of
    // range.
    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"frames 1\njump 3\n", 2, "unknown step \"jump\""},
        {"frames\n", 1, "expected \"frames N\""},
        {"frames two\n", 1, "not a whole number"},
        {"frames -1\n", 1, "cannot be negative"},
        {"\n\nwait soon\n", 3, "not a number"},
        {"down 0 10\n", 1, "expected \"down|move|up ID X Y\""},
        {"down -1 10 10\n", 1, "touch id"},
        {"mouse press 1 2\n", 1, "expected down, move or up"},
        {"key ctrl+banana\n", 1, "unknown key \"banana\""},
        {"key\n", 1, "expected \"key NAME\""},
        {"text\n", 1, "text needs something to type"},
        {"click\n", 1, "expected \"click NAME\""},
        {"screenshot # no path\n", 1, "expected \"screenshot PATH\""},
        {"wheel 1e999\n", 1, "not a number"},
        {"frames 1\nmouse move 1e39 0\n", 2, "X is out of range"},
        {"down 0 1 -1e300\n", 1, "Y is out of range"},
        {"wheel 4e38\n", 1, "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            InputScript::Parse(c.text, "s.txt");
            // ADD_FAILURE records the miss and lets the loop go on to the next case, where FAIL
            // would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), c.line);
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    // A file that cannot be opened raises the same exception type as a bad line, so a caller needs
    // one handler for both.
    EXPECT_THROW(InputScript::Load("/no/such/script.txt"), ScriptError);
}

// Runs scripts against the real Input state, one BeginFrame per frame, recording what each frame saw.
class ScriptRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        // The hook comes after BeginFrame so that it reads the frame just begun and not the one
        // before. It is looked up through this on each call, which lets a test assign onFrame
        // after SetUp has run.
        host.runFrame = [this] {
            Input::BeginFrame();
            onFrame();
        };
        // One control exists, centred at (40, 30). For other names nullopt is the host's way of
        // saying there is none, and the run turns that into an error.
        host.findControl = [](const std::string& name) -> std::optional<Vector2> {
            if (name == "OK Button") return Vector2(40, 30);
            return std::nullopt;
        };
        host.screenshot = [this](const std::string& path) {
            // One path fails on purpose, to show how an ordinary exception from the host comes out
            // of a run.
            if (path == "bad.png") throw std::runtime_error("disk full");
            shots.push_back(path);
        };
    }
    // Input outlives the fixture, so a key or button that a script left held would otherwise reach
    // the next test.
    void TearDown() override { Input::Reset(); }
    InputScript::Host host;
    // Starts as a lambda that does nothing, because calling an empty std::function throws and some
    // tests run frames without setting a hook.
    std::function<void()> onFrame = [] {};
    std::vector<std::string> shots;
};

TEST_F(ScriptRunTest, TouchesArriveFrameByFrame) {
    std::vector<std::pair<TouchPhase, Vector2>> seen;
    onFrame = [&] {
        if (Input::touchCount() > 0) seen.push_back({Input::GetTouch(0).phase, Input::GetTouch(0).position});
    };
    // Five frames run but four see a touch: it begins, moves, rests in the frame that has no step
    // of its own, and ends. A lifted finger is still listed in the frame where it ends and is gone
    // in the fifth.
    InputScript::Parse("down 0 10 20\nframes 1\nmove 0 15 25\nframes 1\nframes 1\nup 0 15 25\nframes 2\n")
        .Run(host);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, TouchPhase::Began);
    EXPECT_EQ(seen[0].second, Vector2(10, 20));
    EXPECT_EQ(seen[1].first, TouchPhase::Moved);
    EXPECT_EQ(seen[2].first, TouchPhase::Stationary);
    EXPECT_EQ(seen[3].first, TouchPhase::Ended);
}

TEST_F(ScriptRunTest, KeyCombinationsArePressedTogetherAndReleasedOnTheNextFrame) {
    std::vector<std::string> log;
    onFrame = [&] {
        std::string frame;
        // GetKey asks whether ctrl is held and GetKeyDown whether z went down in this very frame,
        // so the entry appears once, in the frame of the press.
        if (Input::GetKey("left ctrl") && Input::GetKeyDown("z")) frame += "ctrl+z down;";
        if (Input::GetKeyUp("z") && Input::GetKeyUp("left ctrl")) frame += "released;";
        frame += "text=" + Input::inputString();
        log.push_back(frame);
    };
    // The frames add up to four, one log entry each. The combination goes down in the first and
    // comes up in the second without a step for the release; the 5 and the shifted a are typed in
    // the third and fourth.
    InputScript::Parse("key ctrl+z\nframes 2\nkey 5\nframes 1\nkey shift+a\nframes 1\n").Run(host);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "ctrl+z down;text=") << "no text is typed with ctrl held";
    EXPECT_EQ(log[1], "released;text=");
    EXPECT_EQ(log[2], "text=5") << "a digit key types its digit, as a keyboard does";
    EXPECT_EQ(log[3], "text=A");
}

TEST_F(ScriptRunTest, MouseWheelAndText) {
    std::vector<std::string> log;
    onFrame = [&] {
        // The first two digits are the down and up edges of the left button, so "10" is a press
        // and "01" a release. The second entry ends in a bare space because wheel and text last
        // for one frame and are empty again by then.
        log.push_back(std::to_string(Input::GetMouseButtonDown(0)) +
                      std::to_string(Input::GetMouseButtonUp(0)) + " " +
                      std::to_string(static_cast<int>(Input::mousePosition().x)) + " " +
                      std::to_string(Input::mouseScrollDelta().y) + " " + Input::inputString());
    };
    InputScript::Parse("mouse down 7 8\nwheel 2\ntext héllo wörld\nframes 1\nmouse up 9 8\nframes 1\n")
        .Run(host);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "10 7 2.000000 héllo wörld");
    EXPECT_EQ(log[1], "01 9 0.000000 ");
}

TEST_F(ScriptRunTest, ClickTapsTheControlCentreAndUnknownControlsAreErrors) {
    std::vector<std::string> log;
    onFrame = [&] {
        if (Input::GetMouseButtonDown(0))
            log.push_back("down at " + std::to_string(static_cast<int>(Input::mousePosition().x)));
        if (Input::GetMouseButtonUp(0)) log.push_back("up");
    };
    InputScript::Parse("click OK Button\nframes 2\n").Run(host);
    // A click spends two frames, the press in one and the release in the next, so a script needs
    // frames after it for both to be seen.
    EXPECT_EQ(log, (std::vector<std::string>{"down at 40", "up"}));
    try {
        InputScript::Parse("frames 1\nclick Missing\nframes 1\n", "run.txt").Run(host);
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(std::string(e.what()).find("no active control named \"Missing\""), std::string::npos);
    }
}

TEST_F(ScriptRunTest, AMousePressRightAfterAClickIsAPressOfItsOwnHoweverFewFramesLieBetween) {
    for (const char* between : {"frames 1\n", "frames 2\n", ""}) {
        // Each round ends with the button held, so without this reset the next one would start
        // with a press already in progress.
        Input::Reset();
        std::vector<std::string> log;
        onFrame = [&] {
            // The press is tested before the release, so if both fell in one frame the log would
            // show them in that order. Finding "up" ahead of "down at 300" therefore proves that
            // the click was released in an earlier frame than the second press.
            if (Input::GetMouseButtonDown(0))
                log.push_back("down at " + std::to_string(static_cast<int>(Input::mousePosition().x)));
            if (Input::GetMouseButtonUp(0)) log.push_back("up");
        };
        InputScript::Parse(std::string("click OK Button\n") + between + "mouse down 300 200\nframes 3\n")
            .Run(host);
        EXPECT_EQ(log, (std::vector<std::string>{"down at 40", "up", "down at 300"})) << "with " << between;
        EXPECT_TRUE(Input::GetMouseButton(0)) << "the press is still held, with " << between;
        EXPECT_EQ(static_cast<int>(Input::mousePosition().x), 300);
    }
}

TEST_F(ScriptRunTest, AMouseMoveWhileAFingerIsDownStillArrivesAndTheFingerCanLift) {
    std::vector<std::string> log;
    onFrame = [&] {
        log.push_back(std::to_string(Input::touchCount()) + " " +
                      std::to_string(static_cast<int>(Input::mousePosition().x)));
    };
    // The mouse event sits between two events of the same finger and must not hold the later ones
    // back. The mouse position follows the finger as well, which is why the last frame shows x =
    // 20 and not the 50 of the mouse move.
    InputScript::Parse(
        "down 0 10 10\nframes 1\nmouse move 50 50\nmove 0 20 20\nframes 1\nup 0 20 20\nframes 2\n")
        .Run(host);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log.back(), "0 20");  // the finger lifted; nothing stayed queued behind the mouse
}

TEST_F(ScriptRunTest, TextsWritesThroughTheHostAndItsFailuresNameTheLine) {
    std::vector<std::string> written;
    host.texts = [&](const std::string& path) {
        if (path == "bad.jsonl") throw std::runtime_error("read-only");
        written.push_back(path);
    };
    // No source name is passed here, unlike in the parse tests, so the checks below look at the
    // line number and the message alone.
    InputScript::Parse("texts now.jsonl\n").Run(host);
    EXPECT_EQ(written, std::vector<std::string>{"now.jsonl"});
    try {
        InputScript::Parse("frames 1\ntexts bad.jsonl\n").Run(host);
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 2);
        // The host's own message is kept and put behind the name of the step that failed.
        EXPECT_NE(std::string(e.what()).find("texts failed: read-only"), std::string::npos);
    }
    // A missing path is found while parsing, so no host is needed to see this error.
    EXPECT_THROW(InputScript::Parse("texts\n"), ScriptError);
}

TEST_F(ScriptRunTest, ScreenshotFailuresNameTheLine) {
    InputScript::Parse("frames 1\nscreenshot a.png\n").Run(host);
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
    try {
        InputScript::Parse("frames 1\n\nscreenshot bad.png\n").Run(host);
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_NE(std::string(e.what()).find("disk full"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
