#pragma once
// Work handed to a work thread, awaited by a routine on the main thread:
//
//   const Reply reply = co_await engine::RunOnWorkThread([request] { return Send(request); });
//
// The work must not touch scene objects (they belong to the main thread); it hands its result back, and
// the routine continues with it on the first frame after the work is done. An exception thrown by the
// work is thrown again at the co_await. A job whose routine is stopped still runs to its end: dropping
// the Job waits for the work thread, so nothing outlives what it captured.
#include <chrono>
#include <coroutine>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Routine.h"

namespace engine {

template <class T>
class Job {
  public:
    explicit Job(std::future<T> future) : future_(std::make_shared<std::future<T>>(std::move(future))) {}

    // Also true once the result was taken (by the co_await or another copy of the job).
    bool done() const {
        return !future_->valid() || future_->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    bool await_ready() const { return done(); }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::Suspend(h, [future = future_] {
            return future->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }
    T await_resume() const { return future_->get(); }

  private:
    std::shared_ptr<std::future<T>> future_;
};

// False in a build without threads (the page): there the work runs at once, in the frame that asks for it.
bool WorkThreadsAvailable();

// The work done before returning, its result (or exception) in a job that is already done.
template <class Work>
Job<std::invoke_result_t<Work>> RunNow(Work work) {
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    auto future = task.get_future();
    task();
    return Job<std::invoke_result_t<Work>>(std::move(future));
}

template <class Work>
Job<std::invoke_result_t<Work>> RunOnWorkThread(Work work) {
    if (!WorkThreadsAvailable()) return RunNow(std::move(work));
    return Job<std::invoke_result_t<Work>>(std::async(std::launch::async, std::move(work)));
}

}  // namespace engine
