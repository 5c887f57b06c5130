// The export format "obj": the creation's meshes with their vertex colours.
#include "app/CreationMeshes.h"
#include "export/MeshExport.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::CreationMeshes creation(creationFolder);
    ExporterImporter::WriteOBJ(output, creation.Meshes());
}

const bool registered = cli::RegisterExportFormat({"obj", ".obj", Export});

}  // namespace
