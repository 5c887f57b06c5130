#pragma once
// Reading the generators' sources (scripts, icon books, lists) whole.
#include <filesystem>
#include <string>

namespace assetgen {

// Throws std::runtime_error naming the path when the file cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace assetgen
