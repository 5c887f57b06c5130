// The export format "mcstructure": a Bedrock structure file for a structure block of the creation's blocks.
#include "app/CreationFolder.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    creation.editor().ExportMcstructureTo(output);
}

const bool registered = cli::RegisterExportFormat({"mcstructure", ".mcstructure", Export});

}  // namespace
