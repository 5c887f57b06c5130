#pragma once
// Cooperative routines: C++20 coroutines that the engine resumes on the main thread, between the scenes'
// Update and the end of the frame. A routine gives control back with one of the awaiters below and
// continues when its condition holds:
//
//   engine::Routine FadeOut(Graphic& g) {
//       for (int i = 0; i < 10; ++i) { g.color.a -= 0.1f; co_await engine::NextFrame(); }
//       co_await engine::WaitSeconds(0.05f);
//       const std::string path = co_await engine::RunOnWorkThread([] { return Export(); });
//   }
//   engine::StartRoutine(*this, FadeOut(image));   // from a component: ends with it
//
// Start runs the routine at once up to its first co_await (a routine that never waits finishes inside
// Start). A routine started for a component is destroyed, wherever it waits, when that component is
// destroyed (its scene ends or its object is removed), so `this` inside a routine stays valid. An
// exception that leaves a routine ends it and is logged; it never reaches the frame loop.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;

class Routine {
  public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is simply dropped.
    ~Routine();

  private:
    friend struct RoutineAccess;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

// Identifies a started routine for Routines::IsRunning and Routines::Stop; 0 is no routine.
using RoutineId = uint64_t;

namespace detail {
// Parks the running routine until `ready` returns true (asked once per frame, on the main thread). An
// empty function means "the next frame".
void Suspend(std::coroutine_handle<> handle, std::function<bool()> ready);
}  // namespace detail

// Continues on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::Suspend(h, {}); }
    void await_resume() const noexcept {}
};

// Continues on the first frame at least `seconds` of frame time later (engine::Time); at least one frame.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Continues on the first frame on which `condition` is true (checked from the next frame on).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h) const { detail::Suspend(h, condition); }
    void await_resume() const noexcept {}
};

namespace Routines {

// Runs the routine up to its first co_await and keeps it until it finishes. With an owner the routine
// is destroyed when the owner is (see Stop). Returns its id (also for a routine that already finished).
RoutineId Start(Routine routine, const Component* owner = nullptr);
bool IsRunning(RoutineId id);
// Destroys the routine where it waits. A routine that stops itself (or its owner) ends at its next wait.
void Stop(RoutineId id);
void StopOwnedBy(const Component* owner);
void StopAll();
// Resumes every routine whose wait is over, in the order they were started. Once per frame.
void Tick();
int count();

}  // namespace Routines

// Routines::Start with the component as owner.
inline RoutineId StartRoutine(const Component& owner, Routine routine) {
    return Routines::Start(std::move(routine), &owner);
}

}  // namespace engine
