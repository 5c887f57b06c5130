/*
 * Builds folders under scratch names and moves them into place by rename or by exchanging two
 * names, so the visible name changes in single steps. A replaced or removed folder is first moved
 * to a scratch name and then deleted, which leaves an interrupted deletion for a later sweep to
 * finish. Sweeps read the process id out of each matching name and delete what belongs to a
 * process that no longer exists. ScratchFolder ties this together: it sweeps, creates, and deletes
 * its folder unless one of its publishing methods succeeded.
 */
#include "formats/Scratch.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <utility>

#include "formats/Errors.h"
#include "formats/FileSystemCalls.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = ".cubeharbor-";

std::string Prefix(std::string_view kind) {
    return std::string(kPrefix) + std::string(kind) + "-";
}

std::string Message(int error) {
    return std::error_code(error, std::generic_category()).message();
}

[[noreturn]] void Throw(const std::string& what, int error) {
    throw IOError(what + ": " + Message(error), ErrnoCode(error));
}

// Signal 0 delivers nothing and just tests whether the process exists. ESRCH alone counts as gone;
// EPERM means it runs under another user. Text that is not wholly a positive number gives false,
// so the entry is kept; zero and negative ids would address process groups.
bool ProcessIsGone(std::string_view pidText) {
    int pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The process id in a scratch name ("<kind>-<pid>-<unique>" after the prefix); the kind has no '-'.
std::string_view PidOf(std::string_view name) {
    // For ".cubeharbor-saving-4321-Ab12Cd" the rest is "saving-4321-Ab12Cd", then "4321-Ab12Cd",
    // and the result is "4321". The name must start with kPrefix, which Sweep has tested by then.
    std::string_view rest = name.substr(kPrefix.size());
    const size_t afterKind = rest.find('-');
    if (afterKind == std::string_view::npos) return {};
    rest = rest.substr(afterKind + 1);
    return rest.substr(0, rest.find('-'));
}

void Sweep(const fs::path& parent, const std::string& prefix) {
    std::error_code error;
    // A folder that cannot be listed ends the loop quietly, and an entry that cannot be deleted is
    // left for another sweep.
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !ProcessIsGone(PidOf(name))) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

void MakeUsersOwn(const fs::path& scratch) {
    // The umask can be read only by setting it, so the old value is put back at once. A mask of
    // 022 gives 0777 & ~022 = 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::error_code ignored;
    fs::permissions(scratch, static_cast<fs::perms>(0777 & ~mask), ignored);
}

}  // namespace

bool IsScratchName(std::string_view name) {
    return name.substr(0, kPrefix.size()) == kPrefix;
}

// The counter separates names made within this process, and the salt separates them from leftovers
// of an earlier process that had the same id. Nothing is created here, so the name is not
// reserved.
fs::path ScratchPath(const fs::path& folder, std::string_view kind) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}() % 1000000;
    fs::path candidate;
    std::error_code ignored;
    do {
        candidate = folder / (Prefix(kind) + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
                              std::to_string(counter++));
    } while (fs::exists(fs::symlink_status(candidate, ignored)));
    return candidate;
}

fs::path MakeScratchFolder(const fs::path& parent, std::string_view kind) {
    // mkdtemp writes the final name over the X characters in this string, which is why `pattern`
    // is a mutable copy and is itself the result.
    std::string pattern = (parent / (Prefix(kind) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) Throw("cannot create a scratch folder in " + parent.string(), errno);
    return pattern;
}

void PublishScratchFolder(const fs::path& scratch, const fs::path& destination) {
    MakeUsersOwn(scratch);
    std::error_code error;
    // rename accepts an empty folder as its target but fails on one with contents, so the file
    // system enforces the rule without a separate check beforehand.
    fs::rename(scratch, destination, error);
    if (error) {
        const bool taken = fs::exists(destination);
        throw IOError("cannot create " + destination.string() + ": " +
                          (taken ? std::string("it already exists and is not empty") : error.message()),
                      error);
    }
}

void ReplaceWithScratchFolder(const fs::path& scratch, const fs::path& destination) {
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link to a folder is refused below rather than
    // replaced.
    if (::lstat(destination.c_str(), &info) != 0 && errno == ENOENT)
        return PublishScratchFolder(scratch, destination);
    if (!S_ISDIR(info.st_mode))
        throw IOError("cannot replace " + destination.string() + ": it is not a folder");
    MakeUsersOwn(scratch);
    // Permissions are widened before this step, because the new folder is visible under its final
    // name as soon as the exchange succeeds.
    if (ExchangeNames(scratch.c_str(), destination.c_str()) == 0) {
        // The scratch name now holds the old folder.
        std::error_code ignored;
        // Whatever cannot be deleted keeps its scratch name, so a sweep after this process has
        // ended can still find it.
        fs::remove_all(scratch, ignored);
        return;
    }
    if (errno != EINVAL && errno != ENOSYS) Throw("cannot replace " + destination.string(), errno);
    // A file system without exchange: the old folder steps aside first, so a kill leaves one or the other.
    const fs::path aside = ScratchPath(destination.parent_path(), "removing");
    if (::rename(destination.c_str(), aside.c_str()) != 0)
        Throw("cannot replace " + destination.string(), errno);
    if (::rename(scratch.c_str(), destination.c_str()) != 0) {
        // Saved before the old folder is moved back, since that rename may overwrite errno.
        const int error = errno;
        ::rename(aside.c_str(), destination.c_str());
        Throw("cannot replace " + destination.string(), error);
    }
    std::error_code ignored;
    fs::remove_all(aside, ignored);
}

fs::path PublishScratchFolderReplacing(const fs::path& scratch, const fs::path& replaced,
                                       const fs::path& destination) {
    MakeUsersOwn(scratch);
    // ENOENT joins the fallback cases here because `replaced` may already be gone, and the new
    // folder can then simply be published.
    if (ExchangeNames(scratch.c_str(), replaced.c_str()) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != ENOENT)
            Throw("cannot save " + destination.string(), errno);
        // Published first: a kill before the old folder goes costs a duplicate, never the creation, and
        // so does an old folder that cannot go.
        PublishScratchFolder(scratch, destination);
        // The new folder is already in place, so a failed removal must not be reported as a failed
        // save.
        try {
            RemoveFolder(replaced);
        } catch (const IOError&) {
        }
        return destination;
    }
    // `replaced` holds the new folder now, the scratch name the old one.
    const bool renamed = ::rename(replaced.c_str(), destination.c_str()) == 0;
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return renamed ? destination : replaced;
}

void RemoveFolder(const fs::path& folder) {
    // A bare relative name has no parent path, so "." stands in. The scratch name must lie beside
    // the folder for the rename to stay within one file system.
    const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
    SweepStaleScratchOnce(parent, "removing");
    const fs::path aside = ScratchPath(parent, "removing");
    if (::rename(folder.c_str(), aside.c_str()) != 0) {
        if (errno == ENOENT) return;
        Throw("cannot remove " + folder.string(), errno);
    }
    std::error_code ignored;
    fs::remove_all(aside, ignored);
}

void SweepStaleScratch(const fs::path& parent, std::string_view kind) {
    Sweep(parent, Prefix(kind));
}

void SweepStaleScratch(const fs::path& parent) {
    Sweep(parent, std::string(kPrefix));
}

void SweepStaleScratchOnce(const fs::path& parent, std::string_view kind) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> swept;
    {
        // The lock covers the set and not the sweep, so a slow listing blocks no other caller; a
        // second caller may therefore return while the first still sweeps. Normalising makes
        // "a/./b" and "a/b" one entry.
        std::lock_guard lock(mutex);
        if (!swept.emplace(parent.lexically_normal().string(), std::string(kind)).second) return;
    }
    SweepStaleScratch(parent, kind);
}

// The error is taken before close, which could change errno; the first sync call that fails
// decides it.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Throw("cannot sync " + folder.string(), errno);
    // One flush of the file system writes every file of the folder; the folder's own entries follow.
    const int error = SyncFileSystem(fd) != 0 || ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    if (error) Throw("cannot sync " + folder.string(), error);
}

ScratchFolder::ScratchFolder(const fs::path& parent, std::string_view kind) {
    SweepStaleScratch(parent, kind);
    path_ = MakeScratchFolder(parent, kind);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

// The path is cleared after the move has succeeded. If the move throws, path_ still names the
// scratch folder and the destructor deletes it; Replace and PublishReplacing follow the same
// order.
void ScratchFolder::Publish(const fs::path& destination) {
    PublishScratchFolder(path_, destination);
    path_.clear();
}

void ScratchFolder::Replace(const fs::path& destination) {
    ReplaceWithScratchFolder(path_, destination);
    path_.clear();
}

fs::path ScratchFolder::PublishReplacing(const fs::path& replaced, const fs::path& destination) {
    fs::path published = PublishScratchFolderReplacing(path_, replaced, destination);
    path_.clear();
    return published;
}

}  // namespace formats
