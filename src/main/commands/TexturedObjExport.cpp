// The export format "obj-textured": OBJ, material library and block atlas in one ZIP.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat(
    "obj-textured", "-textured.zip", &Editor::ExportTexturedOBJTo, app::OpenedCreation::Meshes::OnDemand);

}  // namespace
