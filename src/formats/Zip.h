#pragma once
// A ZIP archive writer over libzip. Entries are deflated at a chosen level and named by paths relative to
// the archive root. The archive is built under a temporary name beside the destination and renamed over it
// by Commit, so a failure (a source file that vanished, a full disk) leaves no half-written archive.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;         // libzip's archive handle
struct zip_source;  // and its entry source

namespace formats {

class ZipWriter {
  public:
    struct Options {
        int compressionLevel = 7;  // 1 (fastest) to 9 (smallest)
        // Entries kept as they are, for contents that are compressed already.
        bool store = false;
        // Time stamped on every entry; the moment of packing when unset. Fixed in tests for equal bytes.
        std::optional<std::time_t> modificationTime;
    };

    // Starts an archive that Commit will place at `destination`. Throws IOError.
    explicit ZipWriter(std::filesystem::path destination);
    ZipWriter(std::filesystem::path destination, Options options);
    // Without a successful Commit the temporary archive is removed and the destination is untouched.
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Entry names use "/" between folders, have no leading "/" and no "." or ".." parts (FormatError).
    // A name given twice is a FormatError. The file is read during Commit.
    void AddFile(std::string_view entryName, const std::filesystem::path& source);
    void AddBytes(std::string_view entryName, std::vector<uint8_t> bytes);
    // Every regular file below `root` (not the folders themselves), named by its path relative to `root`, in
    // sorted order so that equal trees give equal archives.
    void AddDirectoryTree(const std::filesystem::path& root);

    // Writes the archive and renames it to the destination. Throws IOError; the writer is finished either
    // way.
    void Commit();

  private:
    int64_t AddSource(std::string_view entryName, ::zip_source* source);
    void Discard();

    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    Options options_;
    zip* archive_ = nullptr;
    size_t entries_ = 0;
    std::list<std::vector<uint8_t>> buffers_;  // contents of AddBytes, kept alive until Commit
};

// Throws FormatError for an entry name that could point outside the archive's folder: empty, absolute,
// with a backslash, or with an empty, "." or ".." part.
void CheckZipEntryName(std::string_view name);

// The files below `sourceFolder` as an archive at `destination` (AddDirectoryTree + Commit).
void ZipDirectory(const std::filesystem::path& sourceFolder, const std::filesystem::path& destination,
                  ZipWriter::Options options = {});

}  // namespace formats
