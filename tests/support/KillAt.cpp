/*
 * Prepares run options that load a helper library into the program under test and steer it through
 * environment variables. Each public function adds its own variables to those set by Preloaded,
 * and RunProgram or StartedProgram later applies them. The trace readers turn a traced run into
 * the list of moments to kill at.
 */
#include "support/KillAt.h"

#include <cstdlib>
#include <fstream>

namespace test_support {
namespace {

namespace fs = std::filesystem;

// Beside the test executables, where the build puts it.
fs::path Library() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "libtest_killat.so";
}

RunOptions Preloaded(RunOptions options, const fs::path& under) {
    options.WithVariable("LD_PRELOAD", Library().string())
        .WithVariable("CUBEHARBOR_KILL_UNDER", under.string());
    // A sanitised program wants its runtime first among the loaded libraries; the preload comes before.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // An existing value comes from the test's own environment and is kept in front, joined by a
    // colon: "a=1" becomes "a=1:verify_asan_link_order=0".
    options.WithVariable("ASAN_OPTIONS", (asan && *asan ? std::string(asan) + ":" : std::string()) +
                                             "verify_asan_link_order=0");
    return options;
}

}  // namespace

RunOptions TracingMoments(RunOptions options, const fs::path& under, const fs::path& trace) {
    return Preloaded(std::move(options), under).WithVariable("CUBEHARBOR_KILL_TRACE", trace.string());
}

std::vector<std::string> ReadMoments(const fs::path& trace) {
    std::vector<std::string> moments;
    std::ifstream in(trace);
    // A trace that cannot be opened yields an empty list.
    for (std::string line; std::getline(in, line);) moments.push_back(line);
    return moments;
}

std::vector<std::string> ReadKillMoments(const fs::path& trace) {
    std::vector<std::string> moments = ReadMoments(trace);
    // Matches only at the start of the line, so a path containing "sync " is not dropped.
    std::erase_if(moments, [](const std::string& moment) { return moment.rfind("sync ", 0) == 0; });
    return moments;
}

RunOptions KilledAt(RunOptions options, const std::string& kind, long at, const fs::path& under) {
    // The second rename, for example, is written as "rename:2".
    return Preloaded(std::move(options), under)
        .WithVariable("CUBEHARBOR_KILL_AT", kind + ":" + std::to_string(at));
}

RunOptions WithFullDisk(RunOptions options, const fs::path& folder) {
    return Preloaded(std::move(options), folder)
        .WithVariable("CUBEHARBOR_FAIL_WRITES_UNDER", folder.string())
        .WithVariable("CUBEHARBOR_FAIL_WRITES_WITH", "ENOSPC");
}

RunOptions WithReadOnlyFolder(RunOptions options, const fs::path& folder) {
    return Preloaded(std::move(options), folder)
        .WithVariable("CUBEHARBOR_FAIL_WRITES_UNDER", folder.string())
        .WithVariable("CUBEHARBOR_FAIL_WRITES_WITH", "EROFS");
}

bool WasKilled(const RunResult& run) {
    // Relies on Wait reporting -1 for a signal; a program that could not start gives 127 and does
    // not count.
    return run.exitCode == -1;
}

}  // namespace test_support
