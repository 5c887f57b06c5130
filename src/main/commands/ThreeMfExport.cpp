// The export format "3mf": the print mesh as a 3MF package with the block kinds' colours.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat("3mf", ".3mf", &Editor::Export3MFTo,
                                                        app::OpenedCreation::Meshes::OnDemand);

}  // namespace
