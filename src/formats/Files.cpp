#include "formats/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "formats/Errors.h"
#include "formats/OutputFile.h"
#include "formats/Scratch.h"

namespace formats {

namespace {

std::string Describe(const std::filesystem::path& path, int error) {
    return "\"" + path.string() + "\": " + std::strerror(error);
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::vector<uint8_t> ReadFile(const std::filesystem::path& path, size_t maxSize, Links links) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; what is opened is checked before a
    // single byte is read.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    struct stat info {};
    const int statResult =
        links == Links::Refuse ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info);
    if (statResult != 0) throw IOError("cannot open " + Describe(path, errno));
    if (!S_ISREG(info.st_mode))
        throw IOError("\"" + path.string() + "\" is not a regular file" +
                      (S_ISLNK(info.st_mode) ? " (a symbolic link)" : ""));
    FileDescriptor file(::open(path.c_str(), flags));
    if (file.get() < 0) throw IOError("cannot open " + Describe(path, errno));
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw IOError("\"" + path.string() + "\" is not a regular file");
    std::vector<uint8_t> bytes;
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IOError("cannot read " + Describe(path, errno));
        if (got == 0) break;
        if (static_cast<size_t>(got) > maxSize - bytes.size())
            throw IOError("\"" + path.string() + "\" is larger than " + std::to_string(maxSize) + " bytes");
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::filesystem::path TemporarySiblingPath(const std::filesystem::path& destination) {
    return ScratchPath(destination.has_parent_path() ? destination.parent_path() : ".", "partial");
}

void WriteFileAtomically(const std::filesystem::path& destination, std::span<const uint8_t> bytes,
                         OutputFile::Options options) {
    OutputFile file(destination, options);
    file.Write(bytes);
    file.Commit();
}

void WriteFileAtomically(const std::filesystem::path& destination, std::string_view text,
                         OutputFile::Options options) {
    WriteFileAtomically(destination, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                        options);
}

void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    WriteFileAtomically(to, ReadFile(from));
}

void MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (!error) return;
    if (error != std::errc::cross_device_link)
        throw IOError("cannot move " + from.string() + " to " + to.string() + ": " + error.message(), error);
    CopyFileAtomically(from, to);
    std::filesystem::remove(from, error);
    if (error) throw IOError("cannot remove " + from.string() + ": " + error.message(), error);
}

void CreateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw IOError("cannot create folder " + folder.string() + ": " + error.message(), error);
}

void RemoveAll(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    // Gone already (another run of the app tidied the same cache) is what removing wants.
    if (error && error != std::errc::no_such_file_or_directory)
        throw IOError("cannot remove " + path.string() + ": " + error.message(), error);
}

}  // namespace formats
