/*
 * Wraps an Editor member function as an export format: each run opens the creation folder afresh,
 * calls that function on its editor and closes the creation again.
 */
#include "main/EditorExportFormat.h"

#include "editing/Editor.h"
#include "main/CommandRegistry.h"

namespace cli {

bool RegisterEditorExportFormat(std::string name, std::string suffix, EditorExport write,
                                app::OpenedCreation::Meshes meshes) {
    return RegisterExportFormat(
        {std::move(name), std::move(suffix),
         [write, meshes](const std::filesystem::path& folder, const std::filesystem::path& output) {
             const app::OpenedCreation creation(folder, meshes);
             (creation.editor().*write)(output);
         }});
}

}  // namespace cli
