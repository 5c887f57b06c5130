#pragma once
// Whole-file reads and writes. Reads take regular files only: a FIFO or a device under a file's name is
// refused at once, never waited on. Writes go through OutputFile: a regular file is replaced only when the
// new one is complete, so a failure never leaves a half-written file under the destination's name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "formats/InputFile.h"
#include "formats/OutputFile.h"

namespace formats {

// Throws IOError when the file cannot be read, is not a regular file (or, with Links::Refuse, is a
// symbolic link), or is larger than maxSize bytes.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path, size_t maxSize = SIZE_MAX,
                              Links links = Links::Follow);

// Writes `bytes` to `destination` (synced unless the options say otherwise), replacing an existing file;
// see OutputFile for links, FIFOs and devices. Throws IOError.
void WriteFileAtomically(const std::filesystem::path& destination, std::span<const uint8_t> bytes,
                         OutputFile::Options options = {.sync = true});
void WriteFileAtomically(const std::filesystem::path& destination, std::string_view text,
                         OutputFile::Options options = {.sync = true});

// Copies a file's bytes to `to` through WriteFileAtomically.
void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);
// Moves a file, replacing the target; across file systems it copies atomically and removes the source.
void MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
// create_directories, with an IOError naming the folder.
void CreateFolders(const std::filesystem::path& folder);
// Removes a file or a folder with everything in it; nothing when absent.
void RemoveAll(const std::filesystem::path& path);

// A path in the destination's folder that did not exist a moment ago, of a length that does not depend on
// the destination's name, for writers that build a file under a temporary name and rename it when done.
std::filesystem::path TemporarySiblingPath(const std::filesystem::path& destination);

}  // namespace formats
