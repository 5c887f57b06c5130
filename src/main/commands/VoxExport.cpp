// The export format "vox": a voxel-editor file (MagicaVoxel) of the creation's blocks.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered =
    cli::RegisterEditorExportFormat("vox", ".vox", &Editor::ExportVoxTo, app::OpenedCreation::Meshes::Skip);

}  // namespace
