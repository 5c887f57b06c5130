#pragma once
// The rule that turns a creation's name into a file name: the editor and the exporters pass every name
// through it before it becomes part of a path.
#include <cstddef>
#include <optional>
#include <string>

namespace Utilities {

inline constexpr const char* kDefaultCreationFileName = "New Creation";
// A file name may have 255 bytes: what is left after this many is room for every suffix the exports add
// ("-print.stl", ".mcstructure", a tile's "_5_5_5.nbt", a function part's "_512.mcfunction").
inline constexpr size_t kMaxSafeNameLength = 200;

// Every character other than A-Z, a-z, 0-9, '_', ' ' and '-' becomes one '_' (a character is one Unicode
// code point; each byte of malformed UTF-8 counts as one), spaces at both ends are trimmed, a longer
// result is cut to its first kMaxSafeNameLength characters (and trimmed again), and an absent, empty or
// all-space name gives "New Creation".
std::string MakeFilenameSafe(const std::optional<std::string>& filename);

}  // namespace Utilities
