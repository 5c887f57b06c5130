#pragma once
// Runs of a program killed at a chosen moment (the preloaded library of tests/support/killat): the
// moments are the calls that change names in the file system, counted under one folder, so every kill
// is the same run each time. A first run with TracingMoments learns how many moments there are; then a
// run KilledAt each of them shows what a kill there leaves.
#include <filesystem>
#include <string>
#include <vector>

#include "support/Run.h"

namespace test_support {

// `options` with every moment under `under` appended to `trace` as a "<kind> <path>" line.
RunOptions TracingMoments(RunOptions options, const std::filesystem::path& under,
                          const std::filesystem::path& trace);
// The lines a traced run wrote, in order (none when it wrote no file).
std::vector<std::string> ReadMoments(const std::filesystem::path& trace);
// The same without the syncs: the moments that KilledAt "any" counts, one kill for each.
std::vector<std::string> ReadKillMoments(const std::filesystem::path& trace);

// `options` with a SIGKILL just before the `at`th call of `kind` ("unlink", "rename", "link", "mkdir" or
// "any" of these) on a path under `under`; "sync" (fsync, fdatasync, syncfs) is a kind of its own, left
// out of "any".
RunOptions KilledAt(RunOptions options, const std::string& kind, long at, const std::filesystem::path& under);

// `options` with a full disk under `folder` (every write into a file there fails with ENOSPC), or a folder
// the program may not write into (EROFS): the same fault for any user, root too.
RunOptions WithFullDisk(RunOptions options, const std::filesystem::path& folder);
RunOptions WithReadOnlyFolder(RunOptions options, const std::filesystem::path& folder);

// True when the run ended by a signal, not by itself.
bool WasKilled(const RunResult& run);

}  // namespace test_support
