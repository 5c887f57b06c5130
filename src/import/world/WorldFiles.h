#pragma once
// The files of a world to be read, wherever they are: a world folder, or a ZIP archive of one (a Java
// world zipped by its player, a Bedrock ".mcworld") whose world may lie at the archive's root or in one
// folder inside it. Readers ask for files by their path in the world ("level.dat", "region/r.0.0.mca",
// "db"); an archive's files are unpacked into a private scratch folder when a reader first needs one
// on disk, and only those, so a large world's other regions are never unpacked.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/Scratch.h"
#include "formats/ZipReader.h"

namespace importing {

enum class WorldKind { Java, Bedrock };

// A world's settings file, far larger than the game writes it.
inline constexpr size_t kMaxLevelDatSize = size_t{16} << 20;

class WorldFiles {
  public:
    // Throws formats::FormatError for something that is no world (no level.dat, or an archive with
    // several), formats::IOError when it cannot be read.
    explicit WorldFiles(const std::filesystem::path& world);
    ~WorldFiles();
    WorldFiles(const WorldFiles&) = delete;
    WorldFiles& operator=(const WorldFiles&) = delete;

    // Told by level.dat: Java Edition's is gzip-compressed, Bedrock's is not.
    WorldKind Kind() const { return kind_; }
    bool Has(const std::string& path) const;
    // The file's bytes (its first `prefix` of them); a FormatError when it is larger than maxSize.
    std::vector<uint8_t> Read(const std::string& path, size_t maxSize, size_t prefix = SIZE_MAX) const;
    // The file on disk.
    std::filesystem::path Local(const std::string& path);
    // The folder on disk with the files directly inside it (a world's "db").
    std::filesystem::path LocalFolder(const std::string& path);

  private:
    std::optional<size_t> EntryOf(const std::string& path) const;
    // The archive's scratch folder, made on first use.
    const std::filesystem::path& Unpacked();

    std::filesystem::path folder_;             // a world folder, or the archive's scratch folder
    std::unique_ptr<formats::ZipReader> zip_;  // set for an archive
    std::string root_;                         // the world's folder inside the archive, with "/", or ""
    std::optional<formats::ScratchFolder> unpacked_;
    WorldKind kind_ = WorldKind::Java;
};

}  // namespace importing
