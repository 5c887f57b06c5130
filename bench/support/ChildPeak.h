#pragma once
// The most memory a whole program run holds: its peak resident set (VmHWM), as GNU time (/usr/bin/time,
// Debian package "time") reports it. Not the kernel's own figure for our child: a child started from a
// large benchmark process would inherit that process's peak at exec, and GNU time, which forks from a
// small process of its own, does not.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Runs `argv` (argv[0] a path) with its output discarded, and returns its peak resident bytes; `report`
// is a scratch file for GNU time's figure. Throws when it cannot start or does not exit with 0.
inline size_t PeakResidentBytesOfRun(const std::vector<std::string>& argv,
                                     const std::filesystem::path& report) {
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report.string()};
    timed.insert(timed.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const std::string& arg : timed) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error) throw std::runtime_error("cannot run /usr/bin/time (apt-get install time)");
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
    std::ifstream in(report);
    size_t kilobytes = 0;
    if (!(in >> kilobytes)) throw std::runtime_error("no peak in " + report.string());
    return kilobytes * 1024;
}

}  // namespace bench
