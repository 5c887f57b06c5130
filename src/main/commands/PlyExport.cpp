// The export format "ply": the creation's meshes as ASCII PLY with vertex colours.
#include "app/CreationMeshes.h"
#include "export/MeshExport.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::CreationMeshes creation(creationFolder);
    ExporterImporter::WritePLY(output, creation.Meshes());
}

const bool registered = cli::RegisterExportFormat({"ply", ".ply", Export});

}  // namespace
