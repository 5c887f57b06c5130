#pragma once
// A formats::OutputFile with its own output buffer, for exports too large to build in memory first: a
// regular destination is replaced only once complete (until Commit succeeds it is untouched, and a writer
// destroyed without Commit leaves nothing), a FIFO, a device or "-" is streamed into.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/OutputFile.h"

namespace ExporterImporter {

class AtomicFileWriter {
  public:
    // Opens the destination; throws formats::IOError when it cannot.
    explicit AtomicFileWriter(std::filesystem::path destination, formats::OutputFile::Options options = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(const void* data, size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Room for `size` bytes (at most the buffer's size) at the end of the output, for the caller to fill
    // in place; valid until the next call. Inline: binary writers call it per record.
    char* Append(size_t size) {
        if (!file_ || buffer_.size() - used_ < size) MakeRoom(size);
        char* at = buffer_.data() + used_;
        used_ += size;
        return at;
    }

    // Flushes and puts the file in place (replacing an existing file). Throws formats::IOError; nothing
    // temporary is left either way.
    void Commit();

  private:
    void MakeRoom(size_t size);
    void Flush();

    std::filesystem::path destination_;
    std::optional<formats::OutputFile> file_;
    std::vector<char> buffer_;
    size_t used_ = 0;
};

}  // namespace ExporterImporter
