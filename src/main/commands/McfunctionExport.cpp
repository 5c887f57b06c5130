// The export format "mcfunction": one setblock command per block, centred on the player.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat(
    "mcfunction", ".mcfunction", &Editor::ExportMCFunctionTo, app::OpenedCreation::Meshes::Skip);

}  // namespace
