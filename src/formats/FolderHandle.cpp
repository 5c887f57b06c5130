/*
 * Works on one folder through an open descriptor: lookups, creation, opening and the final rename
 * are relative to fd_, so they stay with that folder even when its path comes to name another.
 * Names from callers must be single components, and OpenFolder hands back a further handle, so a
 * deeper path is walked one name at a time.
 */
#include "formats/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "formats/Errors.h"
#include "formats/Scratch.h"

namespace formats {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A plain name inside the folder: no separator, not "." or "..".
void CheckName(std::string_view name) {
    // A slash would let "../x" lead out of the folder, and a NUL would end the name early in
    // c_str(), so the kernel would see a shorter name than the one checked.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        throw IOError("\"" + std::string(name) + "\" is not a plain file name");
}

}  // namespace

FolderHandle FolderHandle::Open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), kFolderFlags);
    if (fd < 0) throw IOError("cannot open the folder " + path.string() + ": " + std::strerror(errno));
    return FolderHandle(fd, path);
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

// The moved-from handle gets -1, which its destructor skips; otherwise both would close the same
// descriptor.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

void FolderHandle::Fail(const std::string& what, std::string_view name, int error) const {
    throw IOError(what + " " + (path_ / std::string(name)).string() + ": " + std::strerror(error),
                  ErrnoCode(error));
}

FolderHandle::Kind FolderHandle::KindOf(std::string_view name) const {
    CheckName(name);
    struct stat info {};
    if (::fstatat(fd_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Missing;
    if (S_ISLNK(info.st_mode)) return Kind::Link;
    if (S_ISDIR(info.st_mode)) return Kind::Folder;
    if (S_ISREG(info.st_mode)) return Kind::File;
    return Kind::Other;
}

std::vector<std::string> FolderHandle::Names() const {
    // closedir closes the descriptor that fdopendir took, so fd_ itself cannot be handed over.
    // Opening "." anew also gives a read position of its own, which a dup would share, so each
    // listing starts at the first entry.
    const int copy = ::openat(fd_, ".", kFolderFlags);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        const int error = errno;
        if (copy >= 0) ::close(copy);
        throw IOError("cannot list " + path_.string() + ": " + std::strerror(error));
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

FolderHandle FolderHandle::OpenFolder(std::string_view name, bool create) const {
    CheckName(name);
    const std::string n(name);
    // EEXIST is no failure here: whether the existing entry is a folder is settled by the openat
    // below.
    if (create && ::mkdirat(fd_, n.c_str(), 0777) != 0 && errno != EEXIST) Fail("cannot create", name, errno);
    // O_NOFOLLOW: a link in the folder's place is refused, not opened.
    const int fd = ::openat(fd_, n.c_str(), kFolderFlags | O_NOFOLLOW);
    if (fd < 0) {
        // With O_DIRECTORY and O_NOFOLLOW together a link can fail with ENOTDIR just as a plain
        // file does, so KindOf looks again to word the message.
        if (errno == ELOOP || errno == ENOTDIR)
            throw IOError((path_ / n).string() + " is " +
                          (KindOf(name) == Kind::Link ? "a symbolic link" : "not a folder") +
                          ", not followed");
        Fail("cannot open", name, errno);
    }
    return FolderHandle(fd, path_ / n);
}

void FolderHandle::WriteFile(std::string_view name, std::span<const uint8_t> bytes) const {
    CheckName(name);
    const Kind kind = KindOf(name);
    if (kind != Kind::Missing && kind != Kind::File)
        throw IOError((path_ / std::string(name)).string() + " is " +
                      (kind == Kind::Link ? "a symbolic link" : "not a regular file") + ", left alone");
    // Under a scratch name in this folder, then renamed over the name: a rename replaces whatever entry is
    // there and never writes through it. What a killed writer left under such a name goes first.
    SweepStaleScratchOnce(path_, "partial");
    // Only the bare name is kept, since openat, renameat and unlinkat resolve it against fd_.
    const std::string scratch = ScratchPath(".", "partial").filename().string();
    const int fd = ::openat(fd_, scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) Fail("cannot create", name, errno);
    int error = 0;
    // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next round starts at
    // offset 4096 with 5904 left. Empty input skips the loop and still makes an empty file.
    for (size_t written = 0; written < bytes.size() && !error;) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = errno;
        else
            written += static_cast<size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    // close runs whether or not writing failed, and the first error is the one kept. The rename
    // needs write, fsync and close to have succeeded, so an incomplete file never gets the real
    // name.
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::renameat(fd_, scratch.c_str(), fd_, std::string(name).c_str()) != 0) error = errno;
    if (!error) return;
    ::unlinkat(fd_, scratch.c_str(), 0);
    Fail("cannot write", name, error);
}

}  // namespace formats
