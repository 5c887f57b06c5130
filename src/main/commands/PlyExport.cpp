// The export format "ply": the creation's meshes as ASCII PLY with vertex colours.
#include "app/CreationFolder.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::OpenedCreation creation(creationFolder);
    creation.editor().ExportPLYTo(output);
}

const bool registered = cli::RegisterExportFormat({"ply", ".ply", Export});

}  // namespace
