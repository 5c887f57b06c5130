#pragma once
// Whole files in and out, for setting up inputs and checking outputs; each throws when the file cannot be
// read or written, so that a test never compares against bytes that were not there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, std::string_view text);
// Names of everything directly inside a folder, sorted.
std::vector<std::string> ListNames(const std::filesystem::path& folder);

}  // namespace test_support
