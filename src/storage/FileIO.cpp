/*
 * File operations for the store that report failure as formats::IOError. Moving prefers a rename
 * and falls back to copy and delete.
 */
#include "storage/FileIO.h"

#include <system_error>

#include "formats/Errors.h"
#include "formats/Files.h"

namespace storage {

namespace fs = std::filesystem;

void CopyFileAtomically(const fs::path& from, const fs::path& to) {
    formats::WriteFileAtomically(to, formats::ReadFile(from));
}

void MoveFileReplacing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) return;
    // A rename cannot cross file systems; only that failure is worth a copy, others are reported.
    if (error != std::errc::cross_device_link)
        throw formats::IOError("cannot move " + from.string() + " to " + to.string() + ": " +
                               error.message());
    CopyFileAtomically(from, to);
    // The source goes only after the copy has succeeded, so a failed copy loses nothing.
    fs::remove(from, error);
    if (error) throw formats::IOError("cannot remove " + from.string() + ": " + error.message());
}

void CreateFolders(const fs::path& folder) {
    std::error_code error;
    // A folder that already exists is no error, so callers need not test first.
    fs::create_directories(folder, error);
    if (error) throw formats::IOError("cannot create folder " + folder.string() + ": " + error.message());
}

void RemoveAll(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    // Gone already (another run of the app tidied the same cache) is what removing wants.
    if (error && error != std::errc::no_such_file_or_directory)
        throw formats::IOError("cannot remove " + path.string() + ": " + error.message());
}

}  // namespace storage
