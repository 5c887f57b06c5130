/*
 * Decides whether a shared file should be shown on the desktop and, if so, opens its folder. An
 * override set by SetRevealSharedFiles comes first, then the environment variable, then the
 * presence of a display. The override is shared state, read and written under one mutex.
 */
#include "platform/DesktopReveal.h"

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <system_error>

#include "engine/Log.h"
#include "platform/Spawn.h"

namespace platform {

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}
// Callers must hold OverrideMutex while they use the returned reference.
std::optional<bool>& Override() {
    static std::optional<bool> enabled;
    return enabled;
}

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
    // An empty value counts as unset, and anything other than exactly "0" turns revealing on, even
    // "false".
    if (const char* value = std::getenv(kRevealSharedFilesVariable); value && *value)
        return std::string_view(value) != "0";
    return HasDisplay();
}

std::vector<std::string> RevealCommand(const std::filesystem::path& file) {
    // If the path cannot be made absolute, the folder comes out empty and RevealInFileManager
    // stops at its directory check.
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::absolute(file, ignored).parent_path();
    return {"xdg-open", folder.string()};
}

bool RevealInFileManager(const std::filesystem::path& file) {
    if (!RevealSharedFilesEnabled()) return false;
    const std::vector<std::string> command = RevealCommand(file);
    std::error_code error;
    // Index 1 is the folder in RevealCommand's result, so the two must change together. The error
    // code keeps a missing folder from throwing.
    if (!std::filesystem::is_directory(command[1], error)) {
        engine::Log::Warning("Cannot show " + file.string() + ": its folder does not exist");
        return false;
    }
    return SpawnDetached(command);
}

}  // namespace platform
