// The export formats "stl" (binary STL of the creation's meshes, as the editor exports it) and
// "stl-print" (the same turned upright for the print-ordering service, under a name of its own so that it
// does not replace the plain one).
#include "app/headless/OpenedCreation.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output, bool farrowby) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::OnDemand);
    creation.editor().ExportSTLTo(output, farrowby);
}

const bool registered =
    cli::RegisterExportFormat(
        {"stl", ".stl", [](const auto& folder, const auto& out) { Export(folder, out, false); }}) &&
    cli::RegisterExportFormat(
        {"stl-print", "-print.stl", [](const auto& folder, const auto& out) { Export(folder, out, true); }});

}  // namespace
