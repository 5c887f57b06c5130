// The export format "litematic": a Litematica schematic, its region named after the output file of the
// creation's blocks.
#include "app/CreationFolder.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    creation.editor().ExportLitematicTo(output);
}

const bool registered = cli::RegisterExportFormat({"litematic", ".litematic", Export});

}  // namespace
