#include "export/AtomicFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "formats/Errors.h"
#include "formats/Files.h"

namespace exporting {

namespace {

constexpr size_t kBufferSize = size_t{1} << 20;

std::string Describe(const std::filesystem::path& path, int error) {
    return "\"" + path.string() + "\": " + std::strerror(error);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path destination)
    : destination_(std::move(destination)), temporary_(formats::TemporarySiblingPath(destination_)) {
    // "x": never write into a file that appeared under the temporary name in the meantime.
    file_ = std::fopen(temporary_.c_str(), "wbx");
    if (!file_) throw formats::IOError("cannot create " + Describe(destination_, errno));
    buffer_.resize(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

void AtomicFileWriter::Discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void AtomicFileWriter::Flush() {
    if (used_ == 0) return;
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) {
        const int error = errno;
        Discard();
        throw formats::IOError("cannot write " + Describe(destination_, error));
    }
    used_ = 0;
}

void AtomicFileWriter::Write(const void* data, size_t size) {
    if (!file_) throw formats::IOError("cannot write \"" + destination_.string() + "\": already closed");
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (used_ == buffer_.size()) Flush();
        const size_t n = std::min(size, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, bytes, n);
        used_ += n;
        bytes += n;
        size -= n;
    }
}

void AtomicFileWriter::MakeRoom(size_t size) {
    if (!file_) throw formats::IOError("cannot write \"" + destination_.string() + "\": already closed");
    if (size > buffer_.size()) throw formats::IOError("cannot append more than the output buffer holds");
    Flush();
}

void AtomicFileWriter::Commit() {
    if (!file_) throw formats::IOError("cannot write \"" + destination_.string() + "\": already closed");
    Flush();
    // Not synced: an export is a cache file handed straight to the share dialog, and a sync tripled the
    // time of a large export. The rename alone keeps a failed or interrupted export from leaving a partial
    // file under the name.
    const bool written = std::fflush(file_) == 0;
    int error = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed && written) error = errno;
    std::error_code renameError;
    if (written && closed) std::filesystem::rename(temporary_, destination_, renameError);
    if (written && closed && !renameError) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    if (renameError)
        throw formats::IOError("cannot replace \"" + destination_.string() + "\": " + renameError.message());
    throw formats::IOError("cannot write " + Describe(destination_, error));
}

}  // namespace exporting
