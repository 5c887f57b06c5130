#include "platform/DesktopReveal.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace platform {

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}
std::optional<bool>& Override() {
    static std::optional<bool> enabled;
    return enabled;
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Closes the spawn's file actions and attributes however the spawn ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        // The file manager's chatter does not belong on our terminal.
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                             fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

void SetRevealSharedFiles(std::optional<bool> enabled) {
    std::lock_guard lock(OverrideMutex());
    Override() = enabled;
}

bool RevealSharedFilesEnabled() {
    {
        std::lock_guard lock(OverrideMutex());
        if (Override()) return *Override();
    }
    if (const char* value = std::getenv(kRevealSharedFilesVariable); value && *value)
        return std::string_view(value) != "0";
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

std::vector<std::string> RevealCommand(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::absolute(file, ignored).parent_path();
    return {"xdg-open", folder.string()};
}

bool RevealInFileManager(const std::filesystem::path& file) {
    if (!RevealSharedFilesEnabled()) return false;
    const std::vector<std::string> command = RevealCommand(file);
    std::error_code error;
    if (!std::filesystem::is_directory(command[1], error)) {
        engine::Log::Warning("Cannot show " + file.string() + ": its folder does not exist");
        return false;
    }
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
    // Reaped in the background, so that no finished file manager launcher lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform
