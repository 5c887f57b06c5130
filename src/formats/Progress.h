#pragma once
// How far a long piece of work has come, and a request to stop it, shared between the thread that does the
// work and the screen that shows it. The work reports as it goes (ReportProgress); a report made after the
// screen asked it to stop throws Cancelled, which unwinds the work like any failure, so its atomic writes
// leave nothing behind. Work that runs without a ProgressScope on its thread (the command line, tests)
// reports to nobody and is never cancelled.
#include <atomic>
#include <stdexcept>

namespace formats {

// The work stopped because it was asked to.
class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("stopped when asked to") {}
};

struct ProgressState {
    std::atomic<float> done{0.0f};  // 0 to 1
    std::atomic<bool> cancelRequested{false};
};

// Makes `state` the one the reports of this thread go to, for as long as the scope lives.
class ProgressScope {
  public:
    explicit ProgressScope(ProgressState& state);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

  private:
    ProgressState* previous_;
};

// Maps the reports made while it lives to the part [from, to] of the range around it: a world export
// gives its blocks the first part of the bar and its archive the rest.
class ProgressSpan {
  public:
    ProgressSpan(double from, double to);
    ~ProgressSpan();
    ProgressSpan(const ProgressSpan&) = delete;
    ProgressSpan& operator=(const ProgressSpan&) = delete;

  private:
    double previousFrom_, previousTo_;
};

// `done` of `total` steps of the current range. Throws Cancelled when the work was asked to stop.
void ReportProgress(double done, double total);
// The same without throwing, for code that must not (a C library's callback).
void NoteProgress(double done, double total);
// Throws Cancelled when the work was asked to stop; for code that cannot count its steps.
void ThrowIfCancelled();
// Whether this thread's work was asked to stop (for code that must not throw, such as a C callback).
bool CancelRequested();

}  // namespace formats
