#pragma once
// A file written through a temporary sibling and renamed over the destination only once complete, with
// its own output buffer, for exports too large to build in memory first. Until Commit succeeds the
// destination is untouched; a writer destroyed without Commit (an exception on the way) removes its
// temporary file.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace exporting {

class AtomicFileWriter {
  public:
    // Creates the temporary file; throws formats::IOError when it cannot.
    explicit AtomicFileWriter(std::filesystem::path destination);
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

    // Flushes, closes and renames over the destination (replacing an existing file). Throws
    // formats::IOError; the temporary file is gone either way.
    void Commit();

  private:
    void MakeRoom(size_t size);
    void Flush();
    void Discard();

    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    size_t used_ = 0;
};

}  // namespace exporting
