#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file beside the destination and is renamed
// over it only when complete, so a failure never leaves a half-written file under the destination's name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace formats {

// Throws IOError when the file cannot be read, or is larger than maxSize bytes.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path, size_t maxSize = SIZE_MAX);

// Writes `bytes` to `destination` atomically, replacing an existing file. Throws IOError.
void WriteFileAtomically(const std::filesystem::path& destination, std::span<const uint8_t> bytes);

// A path in the destination's folder that did not exist a moment ago ("Name.ext.partial-1234-5"), for
// writers that build a file under a temporary name and rename it when done.
std::filesystem::path TemporarySiblingPath(const std::filesystem::path& destination);

}  // namespace formats
