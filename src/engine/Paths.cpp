#include "engine/Paths.h"

#include <cstdlib>
#include <mutex>

namespace engine::Paths {
namespace {

namespace fs = std::filesystem;

struct Folders {
    std::mutex mutex;
    fs::path data;
    fs::path cache;
};

Folders& State() {
    static Folders folders;
    return folders;
}

// The XDG base-directory rule: the variable when it holds an absolute path, else a folder under $HOME.
// Without a home (a bare service account) the system's temporary folder stands in.
fs::path UserFolder(const char* variable, const fs::path& underHome) {
    if (const char* value = std::getenv(variable); value && fs::path(value).is_absolute())
        return fs::path(value) / "cubeharbor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / underHome / "cubeharbor";
    return fs::temp_directory_path() / "cubeharbor";
}

// Absolute, normalised and without a trailing separator, so that "folder + "/Models"" stays clean.
fs::path Resolve(const fs::path& path) {
    if (path.empty()) return path;
    fs::path resolved = fs::absolute(path).lexically_normal();
    if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
    return resolved;
}

}  // namespace

fs::path PersistentDataPath() {
    Folders& s = State();
    std::lock_guard lock(s.mutex);
    return s.data.empty() ? UserFolder("XDG_DATA_HOME", ".local/share") : s.data;
}

fs::path TemporaryCachePath() {
    Folders& s = State();
    std::lock_guard lock(s.mutex);
    return s.cache.empty() ? UserFolder("XDG_CACHE_HOME", ".cache") : s.cache;
}

void SetPersistentDataPath(const fs::path& path) {
    fs::path resolved = Resolve(path);
    Folders& s = State();
    std::lock_guard lock(s.mutex);
    s.data = std::move(resolved);
}

void SetTemporaryCachePath(const fs::path& path) {
    fs::path resolved = Resolve(path);
    Folders& s = State();
    std::lock_guard lock(s.mutex);
    s.cache = std::move(resolved);
}

}  // namespace engine::Paths
