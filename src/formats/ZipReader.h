#pragma once
// Reading ZIP archives that come from outside (a Java world zipped by its player, a Bedrock ".mcworld")
// over libzip. The archive is checked when it opens: every entry must have a name that stays inside the
// archive's folder (ZipWriter's rule), appear once, and be a file or a folder, not a symbolic link; so
// extracting entries into a folder of our own can never reach outside it. Reads are bounded, and the
// bytes' checksum is checked as they come: a damaged archive is a FormatError naming it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct zip;

namespace formats {

class ZipReader {
  public:
    struct Entry {
        std::string name;  // a folder's without its trailing "/"
        uint64_t size = 0;
        bool folder = false;
    };

    // Throws IOError when the file cannot be opened and FormatError when it is no (sound) archive.
    explicit ZipReader(const std::filesystem::path& archive);
    // An archive in memory that the caller keeps alive.
    explicit ZipReader(std::span<const uint8_t> bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::optional<size_t> Find(std::string_view name) const;

    // The entry's bytes; a FormatError when they are more than maxSize or do not match the entry.
    std::vector<uint8_t> Read(size_t entry, uint64_t maxSize) const;
    // The same written to `file` (replaced only once complete).
    void Extract(size_t entry, const std::filesystem::path& file, uint64_t maxSize) const;

  private:
    void ListEntries();
    void ListEntriesOrClose();
    template <class Sink>
    void Stream(size_t entry, uint64_t maxSize, Sink&& sink) const;

    std::string name_;
    zip* archive_ = nullptr;
    std::vector<Entry> entries_;
};

}  // namespace formats
