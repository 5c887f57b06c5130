#pragma once
// A regular file read a piece at a time, for readers that walk a large file without holding it, or walk
// it more than once. It opens files as every read of ours does: a FIFO or a device under the name is
// refused at once, never waited on (the file is opened without blocking and checked before a byte is
// read), and with Links::Refuse so is a symbolic link.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace formats {

enum class Links { Follow, Refuse };

class InputFile {
  public:
    // Throws IOError when the file cannot be opened or is not a regular file.
    explicit InputFile(const std::filesystem::path& path, Links links = Links::Follow);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to `size` of the next bytes into `out`; 0 only at the end. Throws IOError.
    size_t Read(uint8_t* out, size_t size);
    // Back to the first byte. Throws IOError.
    void Rewind();
    // The file's size when it was opened.
    uint64_t Size() const { return size_; }

  private:
    std::filesystem::path path_;  // for messages
    int fd_ = -1;
    uint64_t size_ = 0;
};

}  // namespace formats
