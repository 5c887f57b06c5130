/*
 * Reads and writes whole files in binary mode, so line endings pass through unchanged, and lists
 * folder names in a stable order. The byte versions go through the text versions, which hold the
 * error checks.
 */
#include "support/Files.h"

#include <algorithm>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace test_support {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::string> ListNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Subfolders are named too but not entered; a missing folder makes the iterator throw.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a write that fails only at that point is still caught by the
    // check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace test_support
