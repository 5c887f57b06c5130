// The log's levels on its default sink (standard error): diagnostics only when verbose.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Log.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// What the default sink writes to standard error while `write` runs.
std::string StandardErrorOf(void (*write)()) {
    test_support::TempFolder folder;
    // Empties the buffer first, so text written earlier cannot land in the capture.
    std::fflush(stderr);
    // Keeps a second descriptor for the real standard error; without it the redirection could not
    // be undone.
    const int saved = ::dup(STDERR_FILENO);
    std::FILE* capture = std::fopen((folder / "err").c_str(), "w");
    ::dup2(::fileno(capture), STDERR_FILENO);
    write();
    // Must come before the descriptor is restored, or buffered output would go to the real
    // standard error.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(capture);
    return test_support::ReadText(folder / "err");
}

void WriteEveryLevel() {
    Log::Info("diagnostic");
    Log::Warning("careful");
    Log::Error("broken");
}

TEST(Log, DiagnosticLinesShowOnlyWhenVerbose) {
    EXPECT_EQ(StandardErrorOf(WriteEveryLevel), "warning: careful\nerror: broken\n");
    Log::SetVerbose(true);
    EXPECT_EQ(StandardErrorOf(WriteEveryLevel), "diagnostic\nwarning: careful\nerror: broken\n");
    // The setting outlives this test, so it is switched off again for the others.
    Log::SetVerbose(false);
}

TEST(Log, ASinkReceivesEveryLevel) {
    std::vector<std::pair<Log::Level, std::string>> lines;
    const Log::Sink previous =
        Log::SetSink([&](Log::Level level, std::string_view line) { lines.emplace_back(level, line); });
    WriteEveryLevel();
    // The sink refers to the local lines, so it must be replaced before this test returns.
    Log::SetSink(previous);
    EXPECT_EQ(lines.size(), 3u);
    // The Info line arrives although verbose is off: that filter belongs to the default sink.
    EXPECT_EQ(lines.front(), std::make_pair(Log::Level::Info, std::string("diagnostic")));
}

}  // namespace
}  // namespace engine
