/*
 * Settles where an export is written and keeps it from overwriting its source. OutputPath picks
 * the target from -o or the default name, and RefuseOutputInsideCreation compares resolved paths,
 * so a link or relative spelling of a creation file is recognised.
 */
#include "main/OutputPaths.h"

#include <system_error>

#include "formats/Errors.h"
#include "storage/Database.h"
#include "storage/FileNames.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// The path with every symbolic link of its existing part resolved, so that two names of one file compare
// equal.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    // weakly_canonical accepts a path whose last parts don't exist yet, as is usual for an output
    // file.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path).lexically_normal() : resolved;
}

// For the folder /a/b, /a/b/c.zip gives "c.zip" and counts as inside, while /a/x gives "../x" and
// doesn't. The folder itself gives "." and counts as inside.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string DefaultFileName(const fs::path& creationFolder, std::string_view suffix) {
    const auto metaData = Database::LoadMetaData(creationFolder.string(), true);
    return Utilities::MakeFilenameSafe(metaData ? metaData->name : std::nullopt) + std::string(suffix);
}

bool IsStandardOutput(const fs::path& output) {
    return output == "-";
}

fs::path OutputPath(const Arguments& arguments, const std::function<std::string()>& defaultName) {
    if (!arguments.Has("-o")) return defaultName();
    const fs::path output = arguments.Get("-o");
    if (IsStandardOutput(output)) return output;
    std::error_code error;
    // With the error argument, a path that can't be examined counts as no folder instead of
    // throwing.
    if (!output.has_filename() || fs::is_directory(output, error)) return output / defaultName();
    return output;
}

void RefuseOutputInsideCreation(const fs::path& output, const fs::path& creationFolder, bool wholeFolder) {
    if (IsStandardOutput(output)) return;
    const fs::path folder = Resolved(creationFolder), target = Resolved(output);
    if (wholeFolder && IsWithin(target, folder))
        throw formats::IOError("cannot write " + output.string() + " inside the creation folder it packs");
    for (const char* file :
         {Database::kBrixmoldFileName, Database::kMetaDataFileName, Database::kPreviewFileName})
        if (target == folder / file)
            throw formats::IOError("cannot write " + output.string() + ": it is the creation's own " + file);
}

}  // namespace cli
