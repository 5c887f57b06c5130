#include "export/ExportPaths.h"

#include <filesystem>
#include <system_error>

#include "engine/Paths.h"
#include "formats/Errors.h"

namespace ExporterImporter {

std::string CacheFilePath(std::string_view fileName) {
    const std::filesystem::path folder = engine::Paths::TemporaryCachePath();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw formats::IOError("cannot create \"" + folder.string() + "\": " + error.message());
    return folder.string() + "/" + std::string(fileName);
}

}  // namespace ExporterImporter
