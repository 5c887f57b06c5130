#pragma once
// Writing generated assets. A file is written next to its destination and renamed into place, so an
// interrupted build never leaves a half-written asset that a later build would take as up to date.
#include <cstdint>
#include <filesystem>
#include <span>

namespace assetgen {

// Creates the parent folders as needed; throws std::runtime_error with the path when anything fails.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace assetgen
