// The export formats "stl" (binary STL of the creation's meshes, as the editor exports it) and
// "stl-print" (the same turned upright for the print-ordering service, under a name of its own so that it
// does not replace the plain one).
#include "app/CreationMeshes.h"
#include "export/MeshExport.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output, bool farrowby) {
    const app::CreationMeshes creation(creationFolder);
    ExporterImporter::WriteSTL(output, creation.Meshes(), true, farrowby);
}

const bool registered =
    cli::RegisterExportFormat(
        {"stl", ".stl", [](const auto& folder, const auto& out) { Export(folder, out, false); }}) &&
    cli::RegisterExportFormat(
        {"stl-print", "-print.stl", [](const auto& folder, const auto& out) { Export(folder, out, true); }});

}  // namespace
