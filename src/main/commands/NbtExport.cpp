// The export format "nbt": the Java Edition structure file of the creation's blocks (tiles of 48 cells
// and their guide for a larger creation). A creation without blocks has no structure, which is reported
// as bad input.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered =
    cli::RegisterEditorExportFormat("nbt", ".nbt", &Editor::ExportNBTTo, app::OpenedCreation::Meshes::Skip);

}  // namespace
