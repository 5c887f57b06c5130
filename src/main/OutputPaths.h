#pragma once
// Where a command writes: what `-o` names, or the default file name of the creation. The path "-" is
// standard output.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "main/CommandRegistry.h"

namespace cli {

// The creation's name (from its metadata; "New Creation" without one) made safe for a file name, then
// `suffix` (".stl", "-print.stl", ...). Throws for a metadata file that cannot be read.
std::string DefaultFileName(const std::filesystem::path& creationFolder, std::string_view suffix);

// `-o` as given; a folder (existing, or written with a trailing "/") gets the default name inside it;
// without `-o`, the default name in the current folder. `defaultName` is asked only when needed.
std::filesystem::path OutputPath(const Arguments& arguments, const std::function<std::string()>& defaultName);

// True for standard output.
bool IsStandardOutput(const std::filesystem::path& output);

// Throws formats::IOError when writing `output` would overwrite one of the creation's own files, or, with
// `wholeFolder` (an export that packs every file of the folder), anything inside the folder.
void RefuseOutputInsideCreation(const std::filesystem::path& output,
                                const std::filesystem::path& creationFolder, bool wholeFolder);

}  // namespace cli
