// The export format "schem": a Sponge schematic (version 2) for WorldEdit of the creation's blocks.
#include "editing/Editor.h"
#include "main/EditorExportFormat.h"

namespace {

const bool registered = cli::RegisterEditorExportFormat("schem", ".schem", &Editor::ExportSchemTo,
                                                        app::OpenedCreation::Meshes::Skip);

}  // namespace
