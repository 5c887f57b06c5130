#pragma once
// Reads at any offset of a file or of bytes in memory, for readers of formats that point into their own
// files (region files, LevelDB tables) and should not hold a whole large file to read a small part of it.
// Every read is checked against the size: a reader that follows a damaged offset gets a FormatError naming
// the source, never bytes from beyond it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace formats {

class RandomAccess {
  public:
    virtual ~RandomAccess() = default;
    virtual uint64_t Size() const = 0;
    // What messages call the source: its file name.
    virtual const std::string& Name() const = 0;
    // Exactly out.size() bytes from `offset`. Throws FormatError when they lie past the end, IOError when
    // the read fails.
    void ReadAt(uint64_t offset, std::span<uint8_t> out) const;
    std::vector<uint8_t> Read(uint64_t offset, size_t size) const;

  protected:
    // Throws the FormatError of ReadAt when `count` bytes from `offset` do not all lie inside.
    void CheckRange(uint64_t offset, size_t count) const;
    // Called with a range already checked to lie inside Size().
    virtual void ReadInside(uint64_t offset, std::span<uint8_t> out) const = 0;
};

// Bytes the caller keeps alive.
class MemoryAccess final : public RandomAccess {
  public:
    MemoryAccess(std::span<const uint8_t> bytes, std::string name);
    uint64_t Size() const override { return bytes_.size(); }
    const std::string& Name() const override { return name_; }

  private:
    void ReadInside(uint64_t offset, std::span<uint8_t> out) const override;
    std::span<const uint8_t> bytes_;
    std::string name_;
};

// A regular file, opened for reading (a FIFO or device under the name is refused, never waited on).
// The size is taken when it is opened. Throws IOError.
class FileAccess final : public RandomAccess {
  public:
    explicit FileAccess(const std::filesystem::path& path);
    ~FileAccess() override;
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;
    uint64_t Size() const override { return size_; }
    const std::string& Name() const override { return name_; }

  private:
    void ReadInside(uint64_t offset, std::span<uint8_t> out) const override;
    int fd_ = -1;
    uint64_t size_ = 0;
    std::string name_;
};

}  // namespace formats
