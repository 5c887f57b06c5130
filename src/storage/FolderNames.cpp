/*
 * Refuses, by exception, a name that would not stay a single path part.
 */
#include "storage/FolderNames.h"

#include <string>

#include "formats/Errors.h"

namespace storage {

void ValidateFolderName(std::string_view name, std::string_view what) {
    // The explicit length 3 keeps the NUL in the set; a bare literal would end before it.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain)
        throw formats::FormatError(std::string(what) + " \"" + std::string(name) +
                                   "\" is not a plain folder name");
}

}  // namespace storage
