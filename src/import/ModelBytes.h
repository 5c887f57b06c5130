#pragma once
// A model file's bytes as its reader takes them, as often as it walks them: bytes in memory, or a file.
// A compressed file is read whole (it is small beside the cells it fills); any other is read a window at a
// time on every walk, so that a large uncompressed file (a Bedrock structure of the largest box is 134 MB,
// four times its cells) is never held.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "formats/nbt/StreamReader.h"

namespace importing {

class ModelBytes {
  public:
    // Bytes that must outlive this.
    ModelBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}  // NOLINT(google-explicit-constructor)
    // Throws formats::IOError when the file cannot be read or is larger than `maxSize`.
    ModelBytes(const std::filesystem::path& file, size_t maxSize);
    ModelBytes(const ModelBytes&) = delete;
    ModelBytes& operator=(const ModelBytes&) = delete;

    // True when the bytes are in memory (Bytes); false for a file read a window at a time (Open).
    bool InMemory() const { return file_.empty(); }
    std::span<const uint8_t> Bytes() const { return bytes_; }
    // The file from its first byte to where it ended when this was made. Throws formats::IOError.
    std::unique_ptr<formats::nbt::ByteSource> Open() const;

  private:
    std::span<const uint8_t> bytes_;
    std::vector<uint8_t> held_;  // a compressed file's bytes, which bytes_ views
    std::filesystem::path file_;
    uint64_t fileSize_ = 0;
};

}  // namespace importing
