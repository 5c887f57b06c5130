/*
 * Turns a creation's name into plain ASCII one code point at a time, so the result has as many
 * bytes as characters.
 */
#include "storage/FileNames.h"

#include "storage/Utf16.h"

namespace Utilities {
namespace {

bool Allowed(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ' ' || c == '-';
}

}  // namespace

std::string MakeFilenameSafe(const std::optional<std::string>& filename) {
    if (!filename || filename->empty()) return kDefaultCreationFileName;
    std::string safe;
    safe.reserve(filename->size());
    for (size_t i = 0; i < filename->size();) {
        const char32_t c = storage::NextCodePoint(*filename, i);
        safe.push_back(Allowed(c) ? static_cast<char>(c) : '_');
    }
    const size_t first = safe.find_first_not_of(' ');
    if (first == std::string::npos) return kDefaultCreationFileName;
    // Cutting may leave a space at the new end, so the closing trim comes after it; `first` is no
    // space, so that trim finds a character to stop at.
    safe = safe.substr(first, kMaxSafeNameLength);
    return safe.substr(0, safe.find_last_not_of(' ') + 1);
}

}  // namespace Utilities
