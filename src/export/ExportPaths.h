#pragma once
// Where the app's exports go: files in the temporary cache folder, handed to the share dialog from there.
#include <string>
#include <string_view>

namespace ExporterImporter {

// The temporary cache folder + "/" + fileName, after creating the folder when it is missing (nothing else
// creates it). Throws formats::IOError when it cannot be created.
std::string CacheFilePath(std::string_view fileName);

}  // namespace ExporterImporter
