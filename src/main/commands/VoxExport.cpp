// The export format "vox": a voxel-editor file (MagicaVoxel) of the creation's blocks.
#include "app/CreationFolder.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    creation.editor().ExportVoxTo(output);
}

const bool registered = cli::RegisterExportFormat({"vox", ".vox", Export});

}  // namespace
