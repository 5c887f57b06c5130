// The export format "ply": the creation's meshes as ASCII PLY with vertex colours.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat("ply", ".ply", &Editor::ExportPLYTo,
                                                        app::OpenedCreation::Meshes::OnDemand);

}  // namespace
