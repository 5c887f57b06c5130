#include "export/AtomicFileWriter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/Errors.h"

namespace ExporterImporter {

namespace {

constexpr size_t kBufferSize = size_t{1} << 20;

}  // namespace

// Not synced unless asked: an export is a cache file handed straight to the share dialog, and a sync tripled
// the time of a large export. The replacement alone keeps a failed or interrupted export from leaving a
// partial file under the name.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path destination, formats::OutputFile::Options options)
    : destination_(std::move(destination)), file_(std::in_place, destination_, options) {
    buffer_.resize(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Flush() {
    if (used_ == 0) return;
    try {
        file_->Write(buffer_.data(), used_);
    } catch (...) {
        file_.reset();
        throw;
    }
    used_ = 0;
}

void AtomicFileWriter::Write(const void* data, size_t size) {
    if (!file_) throw formats::IOError("cannot write \"" + destination_.string() + "\": already closed");
    const char* bytes = static_cast<const char*>(data);
    if (size >= buffer_.size()) {  // a large piece goes straight to the file, not through the buffer
        Flush();
        try {
            file_->Write(std::span(reinterpret_cast<const uint8_t*>(bytes), size));
        } catch (...) {
            file_.reset();
            throw;
        }
        return;
    }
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
    try {
        file_->Commit();
    } catch (...) {
        file_.reset();
        throw;
    }
    file_.reset();
}

}  // namespace ExporterImporter
