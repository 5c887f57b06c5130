#pragma once
// Running a program the way a user or a judge would, but without a shell: the arguments reach it exactly
// as given, whatever quotes, spaces or dollar signs they hold.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

// How to run it; the defaults run in the test's own folder and environment, streams apart:
//   RunProgram(argv, RunOptions().InFolder(dir).ErrorsIntoOutput())
struct RunOptions {
    RunOptions() = default;
    RunOptions& InFolder(std::filesystem::path value) {
        folder = std::move(value);
        return *this;
    }
    // The program does not see this environment variable.
    RunOptions& WithoutVariable(std::string name) {
        unsetVariables.push_back(std::move(name));
        return *this;
    }
    // The program sees this environment variable set to `value`.
    RunOptions& WithVariable(std::string name, std::string value) {
        setVariables.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    // Standard error joins standard output, as the shell's 2>&1.
    RunOptions& ErrorsIntoOutput() {
        errorsToOutput = true;
        return *this;
    }

    std::filesystem::path folder;  // empty: the test's own
    std::vector<std::string> unsetVariables;
    std::vector<std::pair<std::string, std::string>> setVariables;
    bool errorsToOutput = false;
};

struct RunResult {
    int exitCode = -1;  // -1 when a signal ended the program; 127 when it could not be started
    std::string out;
    std::string err;  // empty with errorsToOutput
};

class TempFolder;

// A program running in the background, for tests that act on it while it runs (send it a signal). One
// still running when this is destroyed is killed.
class StartedProgram {
  public:
    StartedProgram(const std::vector<std::string>& argv, const RunOptions& options = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    pid_t Pid() const { return pid_; }
    // Its result once it ended, or nothing when it still runs after `timeout`.
    std::optional<RunResult> Wait(std::chrono::milliseconds timeout);

  private:
    std::unique_ptr<TempFolder> streams_;
    bool errorsToOutput_ = false;
    pid_t pid_ = 0;
    std::string startError_;
};

// Runs argv[0] (found on PATH unless it holds a slash) with standard input empty, and waits for it.
RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

// A process id that is certainly gone: a child that has exited and been waited for.
pid_t GonePid();

// Fails the test unless the run printed nothing on standard output and exactly one line on standard error
// that contains `part`.
void ExpectOneErrorLine(const RunResult& run, std::string_view part);

}  // namespace test_support
