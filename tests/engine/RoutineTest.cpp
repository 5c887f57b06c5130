/*
 * These tests drive coroutines through the routine scheduler and check when each one resumes,
 * fails or ends. Starting a routine runs it up to its first wait that is not already over; after
 * that it moves on only inside Tick, which Frame calls once the clock has advanced. The coroutines
 * report through a log vector they hold by reference, so whatever is passed to them must outlive
 * them. Work on another thread finishes at an unknown moment, so those tests keep running frames
 * until a result shows up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Job.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

using engine::Routine;
namespace Routines = engine::Routines;

class RoutineTest : public ::testing::Test {
  protected:
    // Waits logs the frame count, so each test has to begin from a fresh clock for \"at 1\" to
    // mean its first frame.
    void SetUp() override { engine::Time::Reset(); }
    // A routine left waiting still refers to the fixture's log, so it is stopped before the
    // fixture is destroyed.
    void TearDown() override { Routines::StopAll(); }
    // One frame as the scene manager runs it: time first, routines after the components.
    static void Frame(float dt = 1.0f / 60.0f) {
        // Advancing first lets a wait that is examined in this Tick count the current frame's time
        // and number.
        engine::Time::Advance(dt);
        Routines::Tick();
    }
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await engine::NextFrame();
    log.push_back("second");
    co_await engine::NextFrame();
    log.push_back("third");
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndEachNextFrameResumesOnceAFrame) {
    const engine::RoutineId id = Routines::Start(Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_TRUE(Routines::IsRunning(id));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(Routines::IsRunning(id));
    EXPECT_EQ(Routines::count(), 0);
}

Routine Waits(std::vector<std::string>& log, float seconds) {
    co_await engine::WaitSeconds(seconds);
    log.push_back("at " + std::to_string(engine::Time::frameCount()));
}

TEST_F(RoutineTest, WaitSecondsCountsFrameTimeAndTakesAtLeastOneFrame) {
    Routines::Start(Waits(log, 0.05f));  // three frames of 1/60 s
    // A wait of zero still suspends: it logs \"at 1\" and not \"at 0\". The longer wait, started
    // first, stays silent through the second frame and ends in the third, as 3 / 60 = 0.05.
    Routines::Start(Waits(log, 0.0f));
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"at 1"});
    Frame();
    EXPECT_EQ(log.size(), 1u);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"at 1", "at 3"}));
}

Routine Until(std::vector<std::string>& log, const bool& flag) {
    // The flag is captured by reference, so the condition sees the test's later change; a copy
    // would stay false for good.
    co_await engine::WaitUntil([&flag] { return flag; });
    log.push_back("done");
}

TEST_F(RoutineTest, WaitUntilIsAskedEveryFrame) {
    bool flag = false;
    Routines::Start(Until(log, flag));
    Frame();
    Frame();
    EXPECT_TRUE(log.empty());
    flag = true;
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

Routine AwaitsWork(std::vector<std::string>& log, std::atomic<bool>& release, std::thread::id& workThread) {
    // The closure refers to variables of the test body, which must therefore stay alive until the
    // work has finished. The release flag is atomic because the two threads share it.
    const int answer = co_await engine::RunOnWorkThread([&] {
        while (!release) std::this_thread::yield();
        // Written on the work thread and read by the routine only after the await, when the work
        // is over, so this needs no lock of its own.
        workThread = std::this_thread::get_id();
        return 42;
    });
    log.push_back(std::to_string(answer) +
                  (std::this_thread::get_id() == workThread ? " on the work thread" : ""));
}

TEST_F(RoutineTest, AJobsResultComesBackOnTheMainThreadOnTheFrameAfterItIsDone) {
    std::atomic<bool> release{false};
    std::thread::id workThread;
    Routines::Start(AwaitsWork(log, release, workThread));
    Frame();
    // The work is still spinning on the release flag here, so a frame has to pass without blocking
    // on it or resuming the routine.
    EXPECT_TRUE(log.empty());
    release = true;
    // The number of frames needed depends on thread scheduling. The loop stops at the first log
    // entry and gives up after 1000 rounds of at least a millisecond each.
    for (int i = 0; i < 1000 && log.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    EXPECT_EQ(log, std::vector<std::string>{"42"});
    EXPECT_NE(workThread, std::this_thread::get_id());
}

Routine Throws() {
    // Waiting first makes the exception arise during a Tick instead of inside the call to Start.
    co_await engine::NextFrame();
    throw std::runtime_error("disk full");
}

Routine AwaitsFailingWork(std::vector<std::string>& log) {
    try {
        // A lambda that only throws would be deduced to return void; the explicit int makes this a
        // job with a result.
        co_await engine::RunOnWorkThread([]() -> int { throw std::runtime_error("no network"); });
    } catch (const std::runtime_error& e) {
        log.push_back(e.what());
    }
}

TEST_F(RoutineTest, ErrorsEndTheRoutineWithALogLineOrReachTheAwaiter) {
    std::vector<std::string> lines;
    const auto previous =
        engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    Routines::Start(Throws());
    Frame();
    // The sink writes into a local vector, so it is put back before the ASSERT below, which can
    // leave the test early.
    engine::Log::SetSink(previous);
    EXPECT_EQ(Routines::count(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("disk full"), std::string::npos);

    Routines::Start(AwaitsFailingWork(log));
    for (int i = 0; i < 1000 && log.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    EXPECT_EQ(log, std::vector<std::string>{"no network"});
}

// What a build without threads does with work: it runs at once on this thread, and the routine goes on
// without waiting for a frame; an exception still reaches the awaiter.
Routine AwaitsWorkDoneNow(std::vector<std::string>& log, bool fail) {
    try {
        const std::thread::id caller = std::this_thread::get_id();
        // The answer is 7 only if the work ran on the thread that awaits it, and 0 otherwise, so
        // the logged number also proves where it ran.
        const int answer = co_await engine::RunNow([caller, fail] {
            if (fail) throw std::runtime_error("disk full");
            return std::this_thread::get_id() == caller ? 7 : 0;
        });
        log.push_back(std::to_string(answer));
    } catch (const std::runtime_error& e) {
        log.push_back(e.what());
    }
}

TEST_F(RoutineTest, WorkDoneNowIsAJobAlreadyDone) {
    Routines::Start(AwaitsWorkDoneNow(log, false));
    Routines::Start(AwaitsWorkDoneNow(log, true));
    EXPECT_EQ(log, (std::vector<std::string>{"7", "disk full"})) << "before any frame";
    EXPECT_EQ(Routines::count(), 0);
    EXPECT_TRUE(engine::WorkThreadsAvailable()) << "this build has threads";
}

struct Owner : engine::Component {
    std::vector<std::string>* log = nullptr;
    Routine Count() {
        for (int i = 0;; ++i) {
            log->push_back(std::to_string(i));  // reads `this`: must never run after the owner is gone
            co_await engine::NextFrame();
        }
    }
};

TEST_F(RoutineTest, ARoutineEndsWithTheComponentThatOwnsIt) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateGameObject("Owner");
    Owner& owner = object.AddComponent<Owner>();
    // The pointer must be set before the routine starts, because Count logs \"0\" before its first
    // wait.
    owner.log = &log;
    engine::StartRoutine(owner, owner.Count());
    Frame();
    scene.Destroy(object);
    scene.RunComponents();  // the owner goes at the end of the frame
    // Without the owner's end this frame would log \"2\". The two entries come from the start and
    // from the first frame.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Routines::count(), 0);
}

// The id is taken by reference because Start returns it only after the routine has run to its
// first wait; a copy would keep the initial 0.
Routine StopsItself(std::vector<std::string>& log, const engine::RoutineId& self) {
    co_await engine::NextFrame();  // by now it knows its id
    log.push_back("before");
    // A coroutine can be destroyed only while it is suspended, so stopping the running one takes
    // effect at the wait that follows.
    Routines::Stop(self);
    co_await engine::NextFrame();
    log.push_back("never");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    engine::RoutineId self = 0;
    self = Routines::Start(StopsItself(log, self));
    Frame();
    // The second frame is the one that would log \"never\" if the stop had been lost.
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    EXPECT_EQ(Routines::count(), 0);
}

}  // namespace
