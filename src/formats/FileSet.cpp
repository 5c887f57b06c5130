/*
 * Writes an export of several files by way of a scratch folder: the files go to the paths PathOf
 * gives, and Publish then puts them in place of folder_. A folder holding anything the Belongs
 * test rejects is refused, at construction and again in Publish.
 */
#include "formats/FileSet.h"

#include <sys/stat.h>

#include <system_error>

#include "formats/Errors.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

fs::path ParentOf(const fs::path& folder) {
    return folder.has_parent_path() ? folder.parent_path() : fs::path(".");
}

// Refuses a `folder` that is something else, or holds what is not of the set.
void CheckReplaceable(const fs::path& folder, const FileSet::Belongs& belongs) {
    // lstat does not follow links, so a symbolic link is refused even if it leads to a folder.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return;  // a new set
    if (!S_ISDIR(info.st_mode))
        throw IOError("cannot write the files into " + folder.string() + ": it is there and is not a folder");
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!belongs(name) || !it->is_regular_file(error))
            throw IOError("cannot write the files into " + folder.string() + ": it holds \"" + name +
                          "\", which is not of this export");
    }
    if (error) throw IOError("cannot read " + folder.string() + ": " + error.message());
}

}  // namespace

fs::path SetFolderOf(const fs::path& path, std::string_view what) {
    const std::string refusal = std::string(what) + " is several files, which cannot go to ";
    if (path == "-") throw IOError(refusal + "standard output: give a folder or a file name with -o");
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        throw IOError(refusal + path.string() + " (a stream or a device): give a folder or a file name");
    fs::path folder = path;
    // For example, out/castle.vox gives the folder out/castle.
    folder.replace_extension();
    return folder;
}

// The comma operator runs the check before folder is moved from. folder_ must stay declared ahead
// of belongs_ and scratch_, since members are initialized in declaration order.
FileSet::FileSet(fs::path folder, Belongs belongs)
    : folder_((CheckReplaceable(folder, belongs), std::move(folder))),
      belongs_(std::move(belongs)),
      scratch_(ParentOf(folder_), "set") {}

// The name is not tested here; one that belongs_ rejects would block the next export into the same
// folder.
fs::path FileSet::PathOf(std::string_view name) const {
    return scratch_.Path() / name;
}

void FileSet::Publish() {
    // Checked again: the folder may have changed while the set was written.
    CheckReplaceable(folder_, belongs_);
    SyncFolder(scratch_.Path());
    scratch_.Replace(folder_);
}

}  // namespace formats
