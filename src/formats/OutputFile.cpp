#include "formats/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "formats/Errors.h"
#include "formats/Scratch.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit on a path

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// The file a chain of symbolic links ends at (the path itself when it is no link). The end may not exist.
fs::path FollowLinks(const fs::path& path) {
    fs::path at = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        // A failed lstat also ends the walk, so a dangling link yields the missing name it points
        // to and the file is created there.
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        std::error_code error;
        const fs::path link = fs::read_symlink(at, error);
        if (error) throw IOError("cannot follow the link " + Quoted(path) + ": " + error.message());
        // A relative link counts from the folder that holds it, not from the working folder:
        // "/a/b/link" pointing to "../c" becomes "/a/b/../c".
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
    throw IOError("cannot write " + Quoted(path) + ": too many levels of symbolic links");
}

fs::path FolderOf(const fs::path& file) {
    // A bare name such as "out.bin" has an empty parent, which open would reject, so the current
    // folder stands in.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool IsStreamNode(mode_t mode) {
    return S_ISFIFO(mode) || S_ISCHR(mode);
}

constexpr std::string_view kPartialKind = "partial";

// Gives an O_TMPFILE file the name `path` (which must not exist). 0, or -1 with errno.
int LinkUnnamed(int fd, const fs::path& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    // Without /proc, AT_EMPTY_PATH does the same (it needs privileges on older kernels).
    if (errno == EEXIST) return -1;
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
}

}  // namespace

OutputFile::OutputFile(fs::path destination) : OutputFile(std::move(destination), Options{}) {}

OutputFile::OutputFile(fs::path destination, Options options)
    : destination_(std::move(destination)), options_(options) {
    if (destination_ == "-" && options_.streams) {
        fd_ = STDOUT_FILENO;
        streamed_ = true;
        return;
    }
    target_ = FollowLinks(destination_);
    struct stat info {};
    if (::lstat(target_.c_str(), &info) != 0) {
        if (errno != ENOENT) Fail("cannot write", errno);
        OpenReplacement();
    } else if (S_ISREG(info.st_mode)) {
        OpenReplacement();
    } else if (IsStreamNode(info.st_mode) && options_.streams) {
        OpenStream();
    } else {
        throw IOError("cannot write " + Quoted(destination_) + ": " +
                      (S_ISDIR(info.st_mode) ? "it is a folder"
                       : options_.streams    ? "it is a special file (only a regular file, a FIFO or a "
                                               "character device can be written)"
                                             : "it is a special file, not a regular file"));
    }
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::OpenReplacement() {
    const fs::path folder = FolderOf(target_);
    // What a killed writer left in this folder (its named file before the rename) goes now.
    SweepStaleScratchOnce(folder, kPartialKind);
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        unnamed_ = true;
        return;
    }
    // Not every file system has unnamed files; a named scratch file is the next best.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS)
        Fail("cannot create", errno);
    temporary_ = ScratchPath(folder, kPartialKind);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        temporary_.clear();
        Fail("cannot create", errno);
    }
}

void OutputFile::OpenStream() {
    // A FIFO waits here for its reader, as any writer into one does.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) Fail("cannot open", errno);
    struct stat info {};
    // The path may have been swapped between lstat and open, so the opened descriptor itself is
    // checked. Without O_TRUNC, a regular file that slipped in keeps its contents.
    if (::fstat(fd_, &info) != 0 || !IsStreamNode(info.st_mode)) {
        ::close(fd_);
        // The destructor does not run when the constructor throws, so the descriptor is released
        // by hand on this path.
        fd_ = -1;
        throw IOError("cannot write " + Quoted(destination_) + ": it changed while it was opened");
    }
    streamed_ = true;
}

void OutputFile::Discard() {
    // Standard output belongs to the whole process and stays open.
    if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

void OutputFile::Fail(const char* what, int error) {
    Discard();
    throw IOError(std::string(what) + " " + Quoted(destination_) + ": " + std::strerror(error),
                  ErrnoCode(error));
}

void OutputFile::Write(std::span<const uint8_t> bytes) {
    if (fd_ < 0) throw IOError("cannot write " + Quoted(destination_) + ": already closed");
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail("cannot write", errno);
        // A write may take fewer bytes than offered: if 4 of 10 are accepted, the loop goes round
        // with the remaining 6.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

void OutputFile::Commit() {
    if (fd_ < 0) throw IOError("cannot write " + Quoted(destination_) + ": already closed");
    if (streamed_) {
        const int fd = fd_;
        fd_ = -1;
        if (fd != STDOUT_FILENO && ::close(fd) != 0)
            throw IOError("cannot write " + Quoted(destination_) + ": " + std::strerror(errno),
                          ErrnoCode(errno));
        return;
    }
    if (options_.sync && ::fsync(fd_) != 0) Fail("cannot write", errno);
    if (unnamed_) {
        // A new file is linked straight under its name: no moment exists at which a kill leaves anything.
        if (LinkUnnamed(fd_, target_) == 0) {
            const int fd = fd_;
            fd_ = -1;
            if (::close(fd) == 0) return;
            // The file was new: what could not be written completely goes again.
            const int error = errno;
            ::unlink(target_.c_str());
            throw IOError("cannot write " + Quoted(destination_) + ": " + std::strerror(error),
                          ErrnoCode(error));
        }
        if (errno != EEXIST) Fail("cannot create", errno);
        // linkat cannot replace, so the file gets a scratch name first and is renamed over the target; a
        // kill between the two leaves that name, which the next writer into the folder sweeps.
        temporary_ = ScratchPath(FolderOf(target_), kPartialKind);
        if (LinkUnnamed(fd_, temporary_) != 0) {
            const int error = errno;
            temporary_.clear();
            Fail("cannot create", error);
        }
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail("cannot write", errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("cannot replace", errno);
    temporary_.clear();
}

}  // namespace formats
