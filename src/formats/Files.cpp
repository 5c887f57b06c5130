#include "formats/Files.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "formats/Errors.h"

namespace formats {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string Describe(const std::filesystem::path& path, int error) {
    return "\"" + path.string() + "\": " + std::strerror(error);
}

}  // namespace

std::vector<uint8_t> ReadFile(const std::filesystem::path& path, size_t maxSize) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) throw IOError("cannot open " + Describe(path, errno));
    std::vector<uint8_t> bytes;
    uint8_t buffer[64 * 1024];
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        if (got > maxSize - bytes.size()) {
            throw IOError("\"" + path.string() + "\" is larger than " + std::to_string(maxSize) + " bytes");
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) throw IOError("cannot read " + Describe(path, errno));
    return bytes;
}

std::filesystem::path TemporarySiblingPath(const std::filesystem::path& destination) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    std::filesystem::path candidate;
    std::error_code ignored;
    do {
        candidate = destination;
        candidate += ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(salt % 100000) + "-" +
                     std::to_string(counter++);
    } while (std::filesystem::exists(candidate, ignored));
    return candidate;
}

void WriteFileAtomically(const std::filesystem::path& destination, std::span<const uint8_t> bytes) {
    std::filesystem::path temporary = TemporarySiblingPath(destination);
    // "x": never reuse a file that appeared under that name in the meantime.
    FileHandle file(std::fopen(temporary.c_str(), "wbx"));
    if (!file) throw IOError("cannot create " + Describe(temporary, errno));
    // An empty span may hold no pointer at all, which fwrite must not be given.
    bool written =
        (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size()) &&
        std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
    int error = errno;
    bool closed = std::fclose(file.release()) == 0;
    if (!closed && written) error = errno;
    std::error_code renameError;
    if (written && closed) std::filesystem::rename(temporary, destination, renameError);
    if (!written || !closed || renameError) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        if (renameError) {
            throw IOError("cannot replace \"" + destination.string() + "\": " + renameError.message());
        }
        throw IOError("cannot write " + Describe(destination, error));
    }
}

}  // namespace formats
