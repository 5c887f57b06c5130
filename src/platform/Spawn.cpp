#include "platform/Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace platform {

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Closes the spawn's file actions however the spawn ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        // The helper's chatter does not belong on our terminal.
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                             fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

bool SpawnDetached(const std::vector<std::string>& command) {
    if (command.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    SpawnSetup setup;
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, argv[0], &setup.actions, nullptr, argv.data(), environ);
    if (result != 0) {
        engine::Log::Warning("Cannot start " + command[0] + ": " + std::strerror(result));
        return false;
    }
    // Reaped in the background, so that no finished launcher lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform
