// The export format "litematic": a Litematica schematic, its region named after the output file of the
// creation's blocks.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat("litematic", ".litematic", &Editor::ExportLitematicTo,
                                                        app::OpenedCreation::Meshes::Skip);

}  // namespace
