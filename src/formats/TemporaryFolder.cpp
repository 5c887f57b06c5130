/*
 * Creates a hidden folder next to the destination and owns it until MoveTo renames it there; a
 * non-empty path means the destructor still has a folder to delete.
 */
#include "formats/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "formats/Errors.h"

namespace formats {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(const fs::path& destination) {
    // "maps/a" gives "maps/.a.import-XXXXXX"; sharing the parent lets the final rename stay on one
    // file system.
    std::string pattern =
        (destination.parent_path() / ("." + destination.filename().string() + ".import-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw IOError("cannot create a folder beside " + destination.string() + ": " +
                      std::error_code(errno, std::generic_category()).message());
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

void TemporaryFolder::MoveTo(const fs::path& destination) {
    std::error_code error;
    fs::rename(path_, destination, error);
    if (error) {
        const bool taken = fs::exists(destination);
        throw IOError("cannot create " + destination.string() + ": " +
                      (taken ? std::string("it already exists and is not empty") : error.message()));
    }
    // Gives up ownership after the rename; a failed move keeps the path, so the destructor still
    // cleans up.
    path_.clear();
}

}  // namespace formats
