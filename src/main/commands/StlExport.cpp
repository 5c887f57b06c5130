// The export formats "stl" (binary STL of the creation's meshes, as the editor exports it) and
// "stl-print" (the same turned upright for the print-ordering service).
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
        {"stl-print", ".stl", [](const auto& folder, const auto& out) { Export(folder, out, true); }});

}  // namespace
