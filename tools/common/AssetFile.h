#pragma once
// Writing generated assets: into folders that may not exist yet, through the formats' atomic write, so an
// interrupted build never leaves a half-written asset that a later build would take as up to date. Not
// synced: a build that dies is run again.
#include <cstdint>
#include <filesystem>
#include <span>

namespace assetgen {

// Creates the parent folders as needed; throws formats::IOError with the path when anything fails.
void WriteAsset(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace assetgen
