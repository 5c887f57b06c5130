/*
 * Hands out a regular file's bytes in pieces, bounded by the size taken at opening. Read advances
 * the descriptor's position and read_ together and Rewind resets both, which keeps Left in step
 * with the file.
 */
#include "formats/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "formats/Errors.h"

namespace formats {

namespace {

std::string Describe(const std::filesystem::path& path, int error) {
    return "\"" + path.string() + "\": " + std::strerror(error);
}

}  // namespace

InputFile::InputFile(const std::filesystem::path& path, Links links) : path_(path) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; what is opened is checked before a
    // single byte is read.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    struct stat info {};
    // The type is checked by path first, since merely opening a device can have effects, and again
    // on the descriptor, since the name may stand for something else by then.
    const int statResult =
        links == Links::Refuse ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info);
    if (statResult != 0) throw IOError("cannot open " + Describe(path, errno));
    if (!S_ISREG(info.st_mode))
        throw IOError("\"" + path.string() + "\" is not a regular file" +
                      (S_ISLNK(info.st_mode) ? " (a symbolic link)" : ""));
    fd_ = ::open(path.c_str(), flags);
    if (fd_ < 0) throw IOError("cannot open " + Describe(path, errno));
    // A constructor that throws gets no destructor call, so the descriptor is closed by hand here.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        throw IOError("\"" + path.string() + "\" is not a regular file");
    }
    size_ = static_cast<uint64_t>(info.st_size);
}

InputFile::~InputFile() {
    ::close(fd_);
}

size_t InputFile::Read(uint8_t* out, size_t size) {
    // With 10 bytes left, a request for 64 becomes one for 10; with none left, 0 is returned
    // without a system call. A 0 from ::read below therefore means that the file was cut.
    size = static_cast<size_t>(std::min<uint64_t>(size, Left()));
    if (size == 0) return 0;
    for (;;) {
        const ssize_t got = ::read(fd_, out, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IOError("cannot read " + Describe(path_, errno));
        if (got == 0) throw IOError("\"" + path_.string() + "\" ended while it was being read");
        read_ += static_cast<uint64_t>(got);
        return static_cast<size_t>(got);
    }
}

void InputFile::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) throw IOError("cannot read " + Describe(path_, errno));
    read_ = 0;
}

}  // namespace formats
