/*
 * Decides where the program keeps its data and its cache. A folder set by the caller wins;
 * otherwise the default is worked out anew at each request, from the XDG variable, then the home
 * folder, then a per-user runtime folder. The two set folders are shared behind one mutex, and an
 * empty path there means that none is set.
 */
#include "engine/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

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

constexpr const char* kFolderName = "cubeharbor";
constexpr const char* kEarlierDataFolderName = "Cubeharbor";

// Unset, empty and relative values all count as absent, so callers move on to their next choice.
std::optional<fs::path> AbsoluteVariable(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value || !fs::path(value).is_absolute()) return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> HomeFromUserDatabase() {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // The size hint may be missing or too small, so the buffer doubles until the entry fits. The
    // entry's strings point into the buffer, which is why the result is copied into a path.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || found->pw_dir[0] != '/') return std::nullopt;
    return fs::path(found->pw_dir);
}

// base/"cubeharbor", taking over base/"Cubeharbor" of earlier versions when only that one exists.
fs::path DataFolderIn(const fs::path& base) {
    const fs::path current = base / kFolderName, earlier = base / kEarlierDataFolderName;
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link under the current name counts
    // as taken and stops the rename.
    if (fs::exists(fs::symlink_status(current, error)) || !fs::is_directory(earlier, error)) return current;
    fs::rename(earlier, current, error);
    // After a failed rename the data is still under the earlier name, so that folder stays in use.
    return error ? earlier : current;
}

fs::path DefaultData() {
    if (const auto base = UserBaseFolder("XDG_DATA_HOME", ".local/share")) return DataFolderIn(*base);
    return RuntimeFolder() / "data";
}

fs::path DefaultCache() {
    if (const auto base = UserBaseFolder("XDG_CACHE_HOME", ".cache")) return *base / kFolderName;
    return RuntimeFolder() / "cache";
}

// Absolute, normalised and without a trailing separator, so that "folder + "/Models"" stays clean.
fs::path Resolve(const fs::path& path) {
    // Empty has to stay empty, as it stands for the default.
    if (path.empty()) return path;
    fs::path resolved = fs::absolute(path).lexically_normal();
    // A trailing separator leaves an empty file name: "/srv/data/" becomes "/srv/data". The root
    // has no relative part and is kept as it is.
    if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
    return resolved;
}

}  // namespace

std::optional<fs::path> UserHome() {
    if (auto home = AbsoluteVariable("HOME")) return home;
    return HomeFromUserDatabase();
}

std::optional<fs::path> UserBaseFolder(const char* variable, const fs::path& underHome) {
    if (auto base = AbsoluteVariable(variable)) return base;
    if (const auto home = UserHome()) return *home / underHome;
    return std::nullopt;
}

fs::path RuntimeFolder() {
    if (const auto runtime = AbsoluteVariable("XDG_RUNTIME_DIR")) return *runtime / kFolderName;
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    const fs::path folder = (error ? fs::path("/tmp") : temporary) /
                            (std::string(kFolderName) + "-" + std::to_string(::getuid()));
    // An existing entry is no error yet, since the check below decides whether it will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create " + folder.string() + ": " + std::strerror(errno));
    // Another user may have made it first, or left a link there: only our own private folder will do.
    struct stat info {};
    // lstat looks at a link itself, not its target, so a link fails the folder test. Any group or
    // other permission fails too: 0755 & 077 leaves 055, 0700 leaves 0.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 077) != 0)
        throw std::runtime_error(folder.string() +
                                 " is not a private folder of this user's; set HOME, or --data and --cache");
    return folder;
}

fs::path PersistentDataPath() {
    Folders& s = State();
    std::lock_guard lock(s.mutex);
    // The default is computed with the mutex held, so nothing it calls may come back to these four
    // path functions: the mutex is not recursive. It can also throw, from RuntimeFolder.
    return s.data.empty() ? DefaultData() : s.data;
}

fs::path TemporaryCachePath() {
    Folders& s = State();
    std::lock_guard lock(s.mutex);
    return s.cache.empty() ? DefaultCache() : s.cache;
}

void SetPersistentDataPath(const fs::path& path) {
    // Resolved before locking, so the lock covers only the move.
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
