/*
 * Turns a bare file name into a path in the cache folder, which exists once the call returns.
 */
#include "export/ExportPaths.h"

#include <filesystem>

#include "engine/Paths.h"
#include "formats/Files.h"

namespace ExporterImporter {

std::string CacheFilePath(std::string_view fileName) {
    const std::filesystem::path folder = engine::Paths::TemporaryCachePath();
    formats::CreateFolders(folder);
    return folder.string() + "/" + std::string(fileName);
}

}  // namespace ExporterImporter
