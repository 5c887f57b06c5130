#pragma once
// Export formats written by one of the editor's own export entry points, on the creation opened the way
// the app opens it, so the command line writes exactly what the app's export buttons write.
#include <filesystem>
#include <string>

#include "app/headless/OpenedCreation.h"

class Editor;

namespace cli {

using EditorExport = void (Editor::*)(const std::filesystem::path& output) const;

// `meshes`: whether the export reads the chunk meshes (mesh files) or only the cells.
bool RegisterEditorExportFormat(std::string name, std::string suffix, EditorExport write,
                                app::OpenedCreation::Meshes meshes);

}  // namespace cli
