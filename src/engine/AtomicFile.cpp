/*
 * Replaces a file in one step: the bytes are written to a uniquely named sibling, synced and
 * closed, and only then renamed over the destination. A failure at any of these steps ends in
 * Fail, which throws with the destination's name, and a sibling that was created is removed first.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

namespace engine {
namespace {

// The sibling shares the destination's folder because a rename cannot cross file systems. The
// process id separates running programs, the counter separates calls and threads within one, and
// the salt is drawn once per process. Process 42 with salt 7 ends its first name in "-42-7-0" and
// its second in "-42-7-1".
std::filesystem::path TemporarySibling(const std::filesystem::path& destination) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}() % 100000;
    // A short name of its own beside the destination, so a long destination name leaves room for it.
    const std::filesystem::path folder = destination.has_parent_path() ? destination.parent_path() : ".";
    return folder / (".cubeharbor-partial-" + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
                     std::to_string(counter++));
}

[[noreturn]] void Fail(const std::filesystem::path& destination, const std::string& reason) {
    throw FileWriteError("Cannot write " + destination.string() + ": " + reason);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& destination, std::span<const uint8_t> bytes) {
    const std::filesystem::path temporary = TemporarySibling(destination);
    // O_EXCL: never write into a file that appeared under the temporary name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Nothing is removed here: the call created no file, and one already under that name belongs
    // to someone else.
    if (fd < 0) Fail(destination, std::strerror(errno));
    size_t written = 0;
    int error = 0;
    // write may take only part of the bytes, so the loop goes on from what was accepted; an
    // interrupted call is simply repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno. Counting it as a full disk also keeps the loop
            // from spinning.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // Synced before the rename, or a crash could leave the new name pointing at data that never
    // reached the disk.
    if (!error && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed even after a failure, and the first error is the one kept.
    if (::close(fd) != 0 && !error) error = errno;
    std::error_code renameError;
    if (!error) std::filesystem::rename(temporary, destination, renameError);
    if (!error && !renameError) return;
    // A failed clean-up must not hide the reason the write failed.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    Fail(destination, error ? std::strerror(error) : renameError.message());
}

void WriteFileAtomically(const std::filesystem::path& destination, std::string_view text) {
    // The characters are written as they are, with no terminator or line end added.
    WriteFileAtomically(destination,
                        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
