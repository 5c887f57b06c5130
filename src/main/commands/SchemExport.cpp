// The export format "schem": a Sponge schematic (version 2) for WorldEdit of the creation's blocks.
#include "app/CreationFolder.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    creation.editor().ExportSchemTo(output);
}

const bool registered = cli::RegisterExportFormat({"schem", ".schem", Export});

}  // namespace
