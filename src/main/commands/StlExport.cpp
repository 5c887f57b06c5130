// The export formats "stl" (binary STL of the creation's meshes, as the editor exports it) and
// "stl-print" (the same turned upright for the print-ordering service).
#include "export/CreationSnapshot.h"
#include "export/MeshExport.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output, bool farrowby) {
    const exporting::CreationSnapshot snapshot(creationFolder);
    const std::vector<engine::GameObject*> objects = snapshot.GetObjectsForExport();
    ExporterImporter::WriteSTL(output, ExporterImporter::MeshesOfObjects(objects), true, farrowby);
}

const bool registered =
    cli::RegisterExportFormat(
        {"stl", ".stl", [](const auto& folder, const auto& out) { Export(folder, out, false); }}) &&
    cli::RegisterExportFormat(
        {"stl-print", ".stl", [](const auto& folder, const auto& out) { Export(folder, out, true); }});

}  // namespace
