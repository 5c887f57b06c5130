/*
 * Bounds checking sits in the base class and copying in its two sources. Read and ReadAt compare
 * the range with Size() and pass it to the virtual ReadInside, which copies from memory or calls
 * pread. FileAccess holds one descriptor from constructor to destructor, and its reads move no
 * shared file position.
 */
#include "formats/RandomAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formats/Errors.h"

namespace formats {

void RandomAccess::CheckRange(uint64_t offset, size_t count) const {
    const uint64_t size = Size();
    // Subtracts because offset + count could wrap. With size 100, offset 90 and count 20, 20 > 10
    // is refused; the first test keeps size - offset from wrapping.
    if (offset > size || count > size - offset)
        throw FormatError(Name() + ": " + std::to_string(count) + " bytes at offset " +
                          std::to_string(offset) + " lie past its end (" + std::to_string(size) + " bytes)");
}

void RandomAccess::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
    CheckRange(offset, out.size());
    // An empty read at offset == Size() is valid and stops here, so ReadInside gets at least one
    // byte to fill.
    if (!out.empty()) ReadInside(offset, out);
}

std::vector<uint8_t> RandomAccess::Read(uint64_t offset, size_t size) const {
    // Checked before the buffer is made, so that a damaged length allocates nothing.
    CheckRange(offset, size);
    std::vector<uint8_t> bytes(size);
    ReadAt(offset, bytes);
    return bytes;
}

MemoryAccess::MemoryAccess(std::span<const uint8_t> bytes, std::string name)
    : bytes_(bytes), name_(std::move(name)) {}

void MemoryAccess::ReadInside(uint64_t offset, std::span<uint8_t> out) const {
    std::memcpy(out.data(), bytes_.data() + offset, out.size());
}

FileAccess::FileAccess(const std::filesystem::path& path) : name_(path.filename().string()) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; fstat then refuses it.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw IOError("cannot open \"" + path.string() + "\": " + std::strerror(errno));
    struct stat info {};
    // Closed by hand, since the destructor does not run when a constructor throws.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        throw IOError("\"" + path.string() + "\" is not a regular file");
    }
    size_ = static_cast<uint64_t>(info.st_size);
}

FileAccess::~FileAccess() {
    if (fd_ >= 0) ::close(fd_);
}

void FileAccess::ReadInside(uint64_t offset, std::span<uint8_t> out) const {
    size_t done = 0;
    while (done < out.size()) {
        // pread may deliver less than asked, so the loop goes on from `done`; an interrupted call
        // is repeated.
        const ssize_t got =
            ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IOError("cannot read " + name_ + ": " + std::strerror(errno));
        // The file shrank since it was opened.
        if (got == 0) throw FormatError(name_ + " ends before offset " + std::to_string(offset + out.size()));
        done += static_cast<size_t>(got);
    }
}

}  // namespace formats
