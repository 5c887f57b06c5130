/*
 * Keeps, for each thread, the current ProgressState and a range that nested spans narrow; progress
 * is mapped into that range and stored, and cancelling is read from the same state. Scopes and
 * spans put back what they found, so they must end in reverse order on the thread that made them.
 */
#include "formats/Progress.h"

#include <algorithm>

namespace formats {
namespace {

struct ThreadProgress {
    ProgressState* state = nullptr;
    double from = 0.0, to = 1.0;
};

thread_local ThreadProgress gProgress;

}  // namespace

ProgressScope::ProgressScope(ProgressState& state) : previous_(gProgress.state) {
    gProgress.state = &state;
}

ProgressScope::~ProgressScope() {
    gProgress.state = previous_;
}

ProgressSpan::ProgressSpan(double from, double to)
    : previousFrom_(gProgress.from), previousTo_(gProgress.to) {
    const double width = previousTo_ - previousFrom_;
    // Inside a span of 0.5 to 1.0, a span of 0.0 to 0.5 becomes 0.5 to 0.75.
    gProgress.from = previousFrom_ + width * std::clamp(from, 0.0, 1.0);
    gProgress.to = previousFrom_ + width * std::clamp(to, 0.0, 1.0);
}

ProgressSpan::~ProgressSpan() {
    gProgress.from = previousFrom_;
    gProgress.to = previousTo_;
}

void NoteProgress(double done, double total) {
    ProgressState* state = gProgress.state;
    if (!state) return;
    const double part = total > 0 ? std::clamp(done / total, 0.0, 1.0) : 0.0;
    state->done.store(static_cast<float>(gProgress.from + (gProgress.to - gProgress.from) * part));
}

void ReportProgress(double done, double total) {
    NoteProgress(done, total);
    ThrowIfCancelled();
}

void ThrowIfCancelled() {
    if (CancelRequested()) throw Cancelled();
}

bool CancelRequested() {
    const ProgressState* state = gProgress.state;
    return state && state->cancelRequested.load();
}

}  // namespace formats
