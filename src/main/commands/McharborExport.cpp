// The export format "mcharbor": the creation folder packed into one creation package.
#include <filesystem>

#include "app/headless/OpenedCreation.h"
#include "main/CommandRegistry.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    // Only a creation the editor can open is worth sharing; this also names the problem when it is not one.
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    ExporterImporter::CompressDirectory(creationFolder.string(), output.string());
}

const bool registered = cli::RegisterExportFormat(
    {"mcharbor", ExporterImporter::kPackageExtension, Export, /*packsWholeFolder=*/true});

}  // namespace
