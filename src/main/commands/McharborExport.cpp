// The export format "mcharbor": the creation folder packed into one creation package.
#include <filesystem>

#include "formats/Errors.h"
#include "main/CommandRegistry.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    // Only a readable creation is worth sharing; this also names the problem when it is not one.
    if (!Database::LoadBrixmoldFileFromAbsolutePath(creationFolder.string()))
        throw formats::IOError("no creation file " +
                               Database::GetBrixmoldFilePath(creationFolder.string(), true));
    Database::LoadMetaData(creationFolder.string(), true);
    ExporterImporter::CompressDirectory(creationFolder.string(), output.string());
}

const bool registered = cli::RegisterExportFormat(
    {"mcharbor", ExporterImporter::kPackageExtension, Export, /*packsWholeFolder=*/true});

}  // namespace
