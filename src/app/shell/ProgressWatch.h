#pragma once
// The main thread's side of work that runs on a work thread with a formats::ProgressState: while it
// lives, the scene's busy box shows the work, its progress after a second, and its Cancel button; a tap on
// Cancel asks the work to stop at its next report. When the watch goes before the work is done (its
// routine ended early: the scene left), it asks the work to stop too. A routine declares it after the Job
// it watches, so that the work is asked to stop before the Job waits for its thread.
//
//   const engine::Job<std::string> job = engine::RunOnWorkThread([state] { ... });
//   app::ProgressWatch watch(BusyPanel::Of(scene), state, title, detail, [job] { return job.done(); });
//   co_await watch.UntilDone();
//   const std::string path = co_await job;
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/WaitedWork.h"
#include "formats/Progress.h"

class BusyPanel;

namespace app {

class ProgressWatch {
  public:
    // `panel` may be nullptr (a scene without a busy box): the work still runs and can still be stopped.
    ProgressWatch(BusyPanel* panel, std::shared_ptr<formats::ProgressState> state, const std::string& title,
                  const std::string& detail, std::function<bool()> done);
    ~ProgressWatch();
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    // Once a frame: the progress to the box, and a tap on Cancel to the work.
    void Tick();
    // Ticks each frame until the work is done (a tap on Cancel in its last frame counts too).
    engine::WaitUntil UntilDone();
    // Whether the work was asked to stop (by Cancel).
    bool StopAsked() const { return state_->cancelRequested.load(); }

  private:
    BusyPanel* panel_;
    std::shared_ptr<formats::ProgressState> state_;
    int work_ = 0;
    int cancelsAtStart_ = 0;
    std::chrono::steady_clock::time_point began_;
    std::function<bool()> done_;
    engine::WaitedWork::Scope waited_;
};

}  // namespace app
