/*
 * Starts programs with posix_spawn, without a shell, and collects their exit code and output. The
 * StartedProgram constructor sets up streams, folder and environment; Wait polls for the end and
 * reads the stream files; the destructor kills and reaps a program that is still running. pid_
 * ties them together: zero means there is no process to wait for or signal. RunProgram is the
 * blocking form of the same path.
 */
#include "support/Run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/Files.h"
#include "support/TempFolder.h"

extern char** environ;

namespace test_support {

namespace {

// The test's environment less the variables named.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names) {
    std::vector<std::string> kept;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        // The whole name up to the equals sign is compared, so removing HOME leaves HOMEPAGE
        // alone.
        const std::string_view name = variable.substr(0, variable.find('='));
        if (std::find(names.begin(), names.end(), name) == names.end()) kept.emplace_back(variable);
    }
    return kept;
}

// argv-style array over strings that outlive it.
std::vector<char*> NullTerminated(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    // The pointers refer into the strings given, which must stay alive and unchanged until the
    // spawn. The const_cast only satisfies the argv type.
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Owns posix_spawn's file actions for the length of one spawn.
class FileActions {
  public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    void Open(int fd, const std::filesystem::path& path, int flags) {
        Check(::posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600));
    }
    void Duplicate(int from, int to) { Check(::posix_spawn_file_actions_adddup2(&actions_, from, to)); }
    void ChangeFolder(const std::filesystem::path& folder) {
        Check(::posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str()));
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

  private:
    // These calls return the error number instead of setting errno, so the result itself is turned
    // into text.
    static void Check(int error) {
        if (error) throw std::runtime_error("posix_spawn file action: " + std::string(std::strerror(error)));
    }
    posix_spawn_file_actions_t actions_;
};

}  // namespace

StartedProgram::StartedProgram(const std::vector<std::string>& argv, const RunOptions& options)
    : streams_(std::make_unique<TempFolder>()), errorsToOutput_(options.errorsToOutput) {
    if (argv.empty()) throw std::invalid_argument("RunProgram needs a program to run");
    // Files rather than pipes: a program that fills both streams can never block on us.
    const std::filesystem::path out = *streams_ / "out", err = *streams_ / "err";
    FileActions actions;
    // File actions run in the child in the order they are added. Standard output must therefore be
    // open before standard error is duplicated from it.
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Open(STDOUT_FILENO, out, O_WRONLY | O_CREAT | O_TRUNC);
    if (options.errorsToOutput)
        actions.Duplicate(STDOUT_FILENO, STDERR_FILENO);
    else
        actions.Open(STDERR_FILENO, err, O_WRONLY | O_CREAT | O_TRUNC);
    if (!options.folder.empty()) actions.ChangeFolder(options.folder);

    // Variables about to be set are first dropped from the inherited ones. Otherwise the program
    // would receive two entries of one name and might read the old one.
    std::vector<std::string> unset = options.unsetVariables;
    for (const auto& [name, value] : options.setVariables) unset.push_back(name);
    std::vector<std::string> environment = EnvironmentWithout(unset);
    for (const auto& [name, value] : options.setVariables) environment.push_back(name + "=" + value);
    std::vector<char*> args = NullTerminated(argv), env = NullTerminated(environment);
    if (const int error = ::posix_spawnp(&pid_, args[0], actions.Get(), nullptr, args.data(), env.data())) {
        // A failed start is not thrown but remembered, and Wait reports it as exit code 127 with
        // this message.
        pid_ = 0;
        startError_ = "cannot run " + argv[0] + ": " + std::strerror(error);
    }
}

StartedProgram::~StartedProgram() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Waiting after the kill keeps the child from staying behind as a zombie; the loop repeats
    // when a signal interrupts the wait.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

std::optional<RunResult> StartedProgram::Wait(std::chrono::milliseconds timeout) {
    RunResult result;
    if (pid_ == 0) {
        result.exitCode = 127;
        result.err = startError_;
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        // WNOHANG returns at once with 0 while the program runs. The deadline is checked after
        // this call, so even a zero timeout notices a program that has already ended.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (done < 0 && errno != EINTR)
            throw std::runtime_error("waitpid: " + std::string(std::strerror(errno)));
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The process is reaped and its id may be reused, so it is cleared to keep the destructor from
    // signalling a stranger.
    pid_ = 0;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(*streams_ / "out");
    if (!errorsToOutput_) result.err = ReadText(*streams_ / "err");
    return result;
}

RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
    StartedProgram program(argv, options);
    // The timeout of a year stands in for waiting without limit, so a result is expected whenever
    // this is dereferenced.
    return *program.Wait(std::chrono::hours(24 * 365));
}

pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    // Until it is waited for, an exited child still holds its process id.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void ExpectOneErrorLine(const RunResult& run, std::string_view part) {
    EXPECT_TRUE(run.out.empty()) << run.out;
    // Stops here on empty output, because size() - 1 below would wrap around.
    ASSERT_FALSE(run.err.empty());
    // The first newline must also be the last character: "a\n" passes, while "a\nb\n" and "a"
    // fail.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
}

}  // namespace test_support
