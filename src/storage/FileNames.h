#pragma once
// The rule that turns a creation's name into a file name: the editor and the exporters pass every name
// through it before it becomes part of a path.
#include <optional>
#include <string>

namespace Utilities {

inline constexpr const char* kDefaultCreationFileName = "New Creation";

// Every character other than A-Z, a-z, 0-9, '_', ' ' and '-' becomes one '_' (a character is one Unicode
// code point; each byte of malformed UTF-8 counts as one), spaces at both ends are trimmed, and an
// absent, empty or all-space name gives "New Creation".
std::string MakeFilenameSafe(const std::optional<std::string>& filename);

}  // namespace Utilities
