/*
 * Builds scratch names around the process id, creates folders under them, renames finished folders
 * into place and deletes those whose process has gone. ScratchFolder joins these steps: it sweeps,
 * creates, and then either publishes or removes. Creation and sweeping share Prefix and expect the
 * process id right after it, so a change to the name's layout must reach both.
 */
#include "formats/Scratch.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <random>
#include <system_error>

#include "formats/Errors.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

std::string Prefix(std::string_view kind) {
    return ".cubeharbor-" + std::string(kind) + "-";
}

bool ProcessIsGone(std::string_view pidText) {
    int pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // The whole text must be one positive number, so "12x" counts as still running and is kept.
    // Zero and negative ids would make kill address process groups.
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return false;
    // Signal 0 delivers nothing and just tests for existence. A process of another user fails with
    // EPERM, not ESRCH, and so counts as alive.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

fs::path ScratchPath(const fs::path& folder, std::string_view kind) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}() % 1000000;
    fs::path candidate;
    std::error_code ignored;
    do {
        // The counter moves on at each try, so a taken name leads to a new one; symlink_status
        // makes a dangling link count as taken too.
        candidate = folder / (Prefix(kind) + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
                              std::to_string(counter++));
    } while (fs::exists(fs::symlink_status(candidate, ignored)));
    return candidate;
}

fs::path MakeScratchFolder(const fs::path& parent, std::string_view kind) {
    std::string pattern = (parent / (Prefix(kind) + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so the string holds the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw IOError("cannot create a scratch folder in " + parent.string() + ": " +
                      std::error_code(errno, std::generic_category()).message());
    return pattern;
}

void PublishScratchFolder(const fs::path& scratch, const fs::path& destination) {
    // The umask can be read only by setting it, hence the immediate restore. A mask of 022 gives
    // the folder 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::error_code error;
    fs::permissions(scratch, static_cast<fs::perms>(0777 & ~mask), error);
    if (!error) fs::rename(scratch, destination, error);
    if (error) {
        const bool taken = fs::exists(destination);
        throw IOError("cannot create " + destination.string() + ": " +
                      (taken ? std::string("it already exists and is not empty") : error.message()));
    }
}

void SweepStaleScratch(const fs::path& parent, std::string_view kind) {
    const std::string prefix = Prefix(kind);
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        // From "4711-83-0" this tests "4711"; without a dash the whole rest is tested.
        if (!ProcessIsGone(rest.substr(0, rest.find('-')))) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

ScratchFolder::ScratchFolder(const fs::path& parent, std::string_view kind) {
    SweepStaleScratch(parent, kind);
    path_ = MakeScratchFolder(parent, kind);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

void ScratchFolder::Publish(const fs::path& destination) {
    PublishScratchFolder(path_, destination);
    // Reached only on success: if publishing throws, the path stays set and the destructor removes
    // the folder.
    path_.clear();
}

}  // namespace formats
