// The export format "glb": binary glTF of the creation's meshes with the block textures embedded.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat("glb", ".glb", &Editor::ExportGLBTo,
                                                        app::OpenedCreation::Meshes::OnDemand);

}  // namespace
