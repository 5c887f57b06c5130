#pragma once
// A regular file read a piece at a time, for readers that walk a large file without holding it, or walk
// it more than once. It opens files as every read of ours does: a FIFO or a device under the name is
// refused at once, never waited on (the file is opened without blocking and checked before a byte is
// read), and with Links::Refuse so is a symbolic link. What is read is the file as long as it was when
// opened: bytes added later are not, so that Left is exact.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "formats/Compression.h"

namespace formats {

enum class Links { Follow, Refuse };

class InputFile final : public ByteInput {
  public:
    // Throws IOError when the file cannot be opened or is not a regular file.
    explicit InputFile(const std::filesystem::path& path, Links links = Links::Follow);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to `size` of the next bytes into `out`; 0 only at the end. Throws IOError, also when the file ends
    // before the size it had when opened (it was cut while being read).
    size_t Read(uint8_t* out, size_t size) override;
    uint64_t Left() const override { return size_ - read_; }
    // Back to the first byte. Throws IOError.
    void Rewind();
    // The file's size when it was opened.
    uint64_t Size() const { return size_; }

  private:
    std::filesystem::path path_;  // for messages
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t read_ = 0;
};

}  // namespace formats
