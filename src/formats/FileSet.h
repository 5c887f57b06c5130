#pragma once
// The files of one export that needs several (a structure in tiles, a function in parts), written as one
// set: into a scratch folder beside the set's own folder and published whole in one step, so an export
// that fails or is killed part way leaves the earlier set or the new one, never a mix of the two.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "formats/Scratch.h"

namespace formats {

// The folder a set derived from the file name `path` goes into: the path without its extension
// ("out/Castle.nbt" -> "out/Castle"). Throws IOError, naming `what`, for standard output ("-") and for a
// path that is a FIFO, a device or a socket: a set of files cannot be streamed.
std::filesystem::path SetFolderOf(const std::filesystem::path& path, std::string_view what);

class FileSet {
  public:
    // Which names an earlier set of the same export holds, so that only such a folder is replaced.
    using Belongs = std::function<bool(std::string_view name)>;

    // Starts a set for `folder`. Throws IOError when `folder` exists and is not a folder, or holds a name
    // that does not belong: an earlier set is replaced whole, a folder of anything else is never touched.
    FileSet(std::filesystem::path folder, Belongs belongs);
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // Where to write the file `name` of the set until it is published.
    std::filesystem::path PathOf(std::string_view name) const;
    // Syncs the set and puts it in place of the folder (or of an earlier set there). Throws IOError.
    void Publish();
    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    Belongs belongs_;
    ScratchFolder scratch_;
};

}  // namespace formats
