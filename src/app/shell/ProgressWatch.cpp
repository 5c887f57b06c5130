#include "app/shell/ProgressWatch.h"

#include "app/shell/BusyPanel.h"

namespace app {

ProgressWatch::ProgressWatch(BusyPanel* panel, std::shared_ptr<formats::ProgressState> state,
                             const std::string& title, const std::string& detail, std::function<bool()> done)
    : panel_(panel),
      state_(std::move(state)),
      began_(std::chrono::steady_clock::now()),
      done_(done),
      waited_(std::move(done)) {
    if (panel_) {
        work_ = panel_->Begin(title, detail);
        cancelsAtStart_ = panel_->cancelCount();
    }
}

ProgressWatch::~ProgressWatch() {
    // A work left behind (the scene went) stops at its next report; one that finished is not touched.
    state_->cancelRequested = true;
    if (panel_) panel_->End(work_);
}

void ProgressWatch::Tick() {
    if (!panel_) return;
    // The user's wait is real time, whatever the frames take.
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - began_).count();
    panel_->Progress(work_, state_->done.load(), seconds);
    if (panel_->cancelCount() != cancelsAtStart_) state_->cancelRequested = true;
}

engine::WaitUntil ProgressWatch::UntilDone() {
    return engine::WaitUntil([this] {
        Tick();
        return done_();
    });
}

}  // namespace app
