#pragma once
// Runs of a program killed at a chosen moment (the preloaded library of tests/support/killat): the
// moments are the calls that change names in the file system, counted under one folder, so every kill
// is the same run each time.
#include <filesystem>
#include <string>
#include <vector>

#include "support/Run.h"

namespace test_support {

// The moments of a whole run under `under`, as "<kind> <path>" lines in order (the run's result too).
struct TracedRun {
    RunResult result;
    std::vector<std::string> moments;
};
TracedRun TraceMoments(const std::vector<std::string>& argv, RunOptions options,
                       const std::filesystem::path& under);

// `options` with a SIGKILL just before the `at`th call of `kind` ("unlink", "rename", "link", "mkdir" or
// "any") on a path under `under`.
RunOptions KilledAt(RunOptions options, const std::string& kind, long at, const std::filesystem::path& under);

// True when the run ended by the kill (a signal), not by itself.
bool WasKilled(const RunResult& run);

}  // namespace test_support
