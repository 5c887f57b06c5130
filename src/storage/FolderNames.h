#pragma once
// Names that become one folder or file name inside a folder of ours (storage IDs, package names, featured
// creation names). Anything that could address another place (a separator, "..", ".") is refused, so a
// name from outside can never lead a write or a delete out of its parent folder.
#include <string_view>

namespace storage {

// Throws formats::FormatError ("<what> "x" is not a plain folder name") unless `name` is one non-empty
// path part other than "." and ".." without '/', '\\' or NUL.
void ValidateFolderName(std::string_view name, std::string_view what);

}  // namespace storage
