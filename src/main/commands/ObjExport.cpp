// The export format "obj": the creation's meshes with their vertex colours.
#include "app/CreationFolder.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::OpenedCreation creation(creationFolder);
    creation.editor().ExportOBJTo(output);
}

const bool registered = cli::RegisterExportFormat({"obj", ".obj", Export});

}  // namespace
