#pragma once
// A model file's bytes as its reader takes them, as often as it walks them: bytes in memory, or a file
// read a piece at a time on every walk (inflated as it goes when it is compressed), so that a large file
// (a Bedrock structure of the largest box is 134 MB, twice its cells) is never held.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "formats/Compression.h"
#include "formats/nbt/StreamReader.h"

namespace importing {

class ModelBytes {
  public:
    // Bytes that must outlive this.
    ModelBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}  // NOLINT(google-explicit-constructor)
    // Throws formats::IOError when the file cannot be read or is larger than `maxSize`.
    ModelBytes(const std::filesystem::path& file, size_t maxSize);

    // True when the bytes are in memory (Bytes); false for a file (Walk).
    bool InMemory() const { return file_.empty(); }
    std::span<const uint8_t> Bytes() const { return bytes_; }
    // Calls walk(source) with the file's NBT bytes from the first, inflated when it is compressed and
    // `compressed` allows it, and at most maxInflated of them. Throws formats::IOError.
    void WalkFile(bool compressed, size_t maxInflated,
                  const std::function<void(formats::nbt::ByteSource&)>& walk) const;

  private:
    std::span<const uint8_t> bytes_;
    std::filesystem::path file_;
    formats::Compression compression_ = formats::Compression::None;
};

}  // namespace importing
