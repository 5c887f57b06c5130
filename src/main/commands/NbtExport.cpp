// The export format "nbt": the Java Edition structure file of the creation's blocks (tiles of 48 cells
// and their guide for a larger creation). A creation without blocks has no structure, which is reported
// as bad input.
#include "app/CreationFolder.h"
#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    creation.editor().ExportNBTTo(output);
}

const bool registered = cli::RegisterExportFormat({"nbt", ".nbt", Export});

}  // namespace
