// Fresh storage IDs: the local time, made unique by a counter when several creations start in one second.
#include <filesystem>
#include <mutex>

#include "formats/Files.h"
#include "storage/Database.h"

namespace Database {
namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, where localtime would return a buffer shared between
    // threads.
    localtime_r(&now, &local);
    return local;
}

struct TimeSourceState {
    std::mutex mutex;
    LocalTimeSource source;
};

TimeSourceState& TimeSource() {
    static TimeSourceState state;
    return state;
}

std::tm CurrentLocalTime() {
    TimeSourceState& s = TimeSource();
    std::lock_guard lock(s.mutex);
    // The source runs while the mutex is held, so it must not call SetLocalTimeSource itself: the
    // mutex is not recursive.
    return s.source ? s.source() : LocalNow();
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

// Returns the source that was set before, so a caller can put it back. An empty function brings
// back the system clock.
LocalTimeSource SetLocalTimeSource(LocalTimeSource source) {
    TimeSourceState& s = TimeSource();
    std::lock_guard lock(s.mutex);
    LocalTimeSource previous = std::move(s.source);
    s.source = std::move(source);
    return previous;
}

std::string GetNewLocalStorageID() {
    const std::tm now = CurrentLocalTime();
    char formatted[32];
    // 5 March 2025, 14:07:09 gives "25-03-05 14-07-09"; if that folder exists, "25-03-05
    // 14-07-09-1" is tried, then "-2" and so on. The function only looks for a free name;
    // NewLocalStorage makes the folder.
    const size_t length = std::strftime(formatted, sizeof formatted, "%y-%m-%d %H-%M-%S", &now);
    const std::string base(formatted, length);
    const std::string folder = pathLocalModels();
    if (!FolderExists(folder + base)) return base;
    for (int n = 1;; ++n) {
        std::string candidate = base + "-" + std::to_string(n);
        if (!FolderExists(folder + candidate)) return candidate;
    }
}

std::string NewLocalStorage() {
    std::string storageID = GetNewLocalStorageID();
    formats::CreateFolders(pathLocalModels() + storageID);
    return storageID;
}

}  // namespace Database
