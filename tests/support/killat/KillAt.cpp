// A kill at a chosen moment, for the tests of what a killed run leaves behind. Preloaded into a program
// (LD_PRELOAD), it watches the calls that change names in the file system and ends the program with
// SIGKILL just before the Nth of a kind, so a "kill at the third unlink" is the same run every time.
//
//   CUBEHARBOR_KILL_AT=unlink:3   kinds: unlink (unlink, unlinkat, remove, rmdir), rename, link, mkdir,
//                                 any (all of these); sync (fsync, fdatasync, syncfs) is counted and
//                                 traced apart, not among "any"; without it nothing is killed
//   CUBEHARBOR_KILL_UNDER=/abs    only calls on paths under this folder count (either path of a rename)
//   CUBEHARBOR_KILL_TRACE=file    every counted call is appended there as "<kind> <path>", to learn how
//                                 many moments a run has
//   CUBEHARBOR_FAIL_WRITES_UNDER=/abs   a full disk or a read-only folder there instead: every write() or
//   CUBEHARBOR_FAIL_WRITES_WITH=ENOSPC  pwrite() into a file under the folder fails with that error
//                                       (ENOSPC or EROFS), whatever the kill plan says
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Plan {
    std::string kind;  // empty: kill nothing
    long at = 0;
    std::string under;
    std::string trace;
};

const Plan& ThePlan() {
    static const Plan plan = [] {
        Plan p;
        if (const char* value = std::getenv("CUBEHARBOR_KILL_AT")) {
            const char* colon = std::strchr(value, ':');
            if (colon) {
                p.kind.assign(value, colon);
                p.at = std::atol(colon + 1);
            }
        }
        if (const char* value = std::getenv("CUBEHARBOR_KILL_UNDER")) p.under = value;
        if (const char* value = std::getenv("CUBEHARBOR_KILL_TRACE")) p.trace = value;
        return p;
    }();
    return plan;
}

std::atomic<long> gCounts[6];
constexpr const char* kKinds[] = {"unlink", "rename", "link", "mkdir", "sync"};
constexpr int kSync = 4;
constexpr int kAny = 5;

// The absolute form of a path given relative to a folder descriptor (or the current folder).
std::string Absolute(int dirfd, const char* path) {
    if (!path) return "";
    if (path[0] == '/') return path;
    char folder[PATH_MAX] = {};
    if (dirfd == AT_FDCWD) {
        if (!::getcwd(folder, sizeof folder)) return path;
    } else {
        const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
        const ssize_t n = ::readlink(link.c_str(), folder, sizeof folder - 1);
        if (n <= 0) return path;
        folder[n] = '\0';
    }
    return std::string(folder) + "/" + path;
}

bool Under(const std::string& path) {
    const std::string& under = ThePlan().under;
    if (under.empty()) return true;
    return path.compare(0, under.size(), under) == 0 &&
           (path.size() == under.size() || path[under.size()] == '/' || under.back() == '/');
}

void Trace(int kind, const std::string& path) {
    if (ThePlan().trace.empty()) return;
    const std::string line = std::string(kKinds[kind]) + " " + path + "\n";
    const int fd = ::open(ThePlan().trace.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

// Counts a call of `kind` on these paths and kills the program when the plan says this is the moment.
void Moment(int kind, const std::string& path, const std::string& other = "") {
    if (!Under(path) && (other.empty() || !Under(other))) return;
    Trace(kind, path);
    const long ofKind = ++gCounts[kind];
    const long ofAny = kind == kSync ? 0 : ++gCounts[kAny];
    const Plan& plan = ThePlan();
    if (plan.kind.empty()) return;
    if ((plan.kind == kKinds[kind] && ofKind == plan.at) || (plan.kind == "any" && ofAny == plan.at))
        ::kill(::getpid(), SIGKILL);
}

// The path an open descriptor names.
std::string PathOf(int fd) {
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : "";
}

// The error writes into `fd` meet (CUBEHARBOR_FAIL_WRITES_UNDER), or 0.
int WriteFailure(int fd) {
    static const char* const under = std::getenv("CUBEHARBOR_FAIL_WRITES_UNDER");
    static const int error = [] {
        const char* with = std::getenv("CUBEHARBOR_FAIL_WRITES_WITH");
        return with && std::strcmp(with, "EROFS") == 0 ? EROFS : ENOSPC;
    }();
    if (!under || !*under || fd <= 2) return 0;
    const std::string path = PathOf(fd);
    const size_t n = std::strlen(under);
    return path.compare(0, n, under) == 0 && (path.size() == n || path[n] == '/') ? error : 0;
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int unlink(const char* path) {
    Moment(0, Absolute(AT_FDCWD, path));
    static const auto next = Next<int (*)(const char*)>("unlink");
    return next(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    Moment(0, Absolute(dirfd, path));
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    return next(dirfd, path, flags);
}

int remove(const char* path) {
    Moment(0, Absolute(AT_FDCWD, path));
    static const auto next = Next<int (*)(const char*)>("remove");
    return next(path);
}

int rmdir(const char* path) {
    Moment(0, Absolute(AT_FDCWD, path));
    static const auto next = Next<int (*)(const char*)>("rmdir");
    return next(path);
}

int rename(const char* from, const char* to) {
    Moment(1, Absolute(AT_FDCWD, from), Absolute(AT_FDCWD, to));
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) {
    Moment(1, Absolute(fromfd, from), Absolute(tofd, to));
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    return next(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) {
    Moment(1, Absolute(fromfd, from), Absolute(tofd, to));
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return next(fromfd, from, tofd, to, flags);
}

int link(const char* from, const char* to) {
    Moment(2, Absolute(AT_FDCWD, to));
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    return next(from, to);
}

int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
    Moment(2, Absolute(tofd, to));
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return next(fromfd, from, tofd, to, flags);
}

int mkdir(const char* path, mode_t mode) {
    Moment(3, Absolute(AT_FDCWD, path));
    static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
    return next(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
    Moment(3, Absolute(dirfd, path));
    static const auto next = Next<int (*)(int, const char*, mode_t)>("mkdirat");
    return next(dirfd, path, mode);
}

int fsync(int fd) {
    Moment(kSync, PathOf(fd));
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

int fdatasync(int fd) {
    Moment(kSync, PathOf(fd));
    static const auto next = Next<int (*)(int)>("fdatasync");
    return next(fd);
}

int syncfs(int fd) {
    Moment(kSync, PathOf(fd));
    static const auto next = Next<int (*)(int)>("syncfs");
    return next(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (const int error = WriteFailure(fd)) {
        errno = error;
        return -1;
    }
    return next(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (const int error = WriteFailure(fd)) {
        errno = error;
        return -1;
    }
    return next(fd, data, size, offset);
}

}  // extern "C"
