// The export format "obj": the creation's meshes with their vertex colours.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat("obj", ".obj", &Editor::ExportOBJTo,
                                                        app::OpenedCreation::Meshes::OnDemand);

}  // namespace
