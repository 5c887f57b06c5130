// The export format "mcstructure": a Bedrock structure file for a structure block of the creation's blocks.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat(
    "mcstructure", ".mcstructure", &Editor::ExportMcstructureTo, app::OpenedCreation::Meshes::Skip);

}  // namespace
