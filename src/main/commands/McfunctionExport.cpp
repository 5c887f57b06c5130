// The export format "mcfunction": one setblock command per block, centred on the player.
#include "app/CreationFolder.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    creation.editor().ExportMCFunctionTo(output);
}

const bool registered = cli::RegisterExportFormat({"mcfunction", ".mcfunction", Export});

}  // namespace
