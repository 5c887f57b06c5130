/*
 * Splits opening a creation into a checking half and a writing half. ReadCreationFolder throws
 * before the scene is touched, so a bad file leaves the open creation as it was, and LoadCreation
 * then replaces blocks and tubes, relying on the checked size.
 */
#include "app/CreationFolder.h"

#include <span>
#include <string>

#include "app/EditorScene.h"
#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "editing/FreeformTools.h"
#include "formats/Errors.h"
#include "storage/Database.h"

namespace app {

Database::CreationContent ReadCreationFolder(const std::filesystem::path& folder) {
    std::optional<Database::CreationContent> content =
        Database::LoadBrixmoldFileFromAbsolutePath(folder.string());
    if (!content)
        throw formats::IOError("no creation file " + Database::GetBrixmoldFilePath(folder.string(), true));
    // Only x is checked, and it is also the only component LoadCreation hands to SetSize.
    const int size = content->size.x;
    if (size < 1 || size > BlockEditor::kMaxBuildSize)
        throw formats::FormatError("the creation's build size " + std::to_string(size) +
                                   " is not between 1 and " + std::to_string(BlockEditor::kMaxBuildSize));
    return std::move(*content);
}

void LoadCreation(EditorScene& scene, const Database::CreationContent& content) {
    Editor& editor = scene.editor();
    editor.Clear();
    scene.blockEditor().SetSize(content.size.x);
    scene.blockEditor().LoadBlocks(std::span<const PositionBlock>(content.activeBlocks));
    // Without a freeform editor the blocks still load and the shapes are left out.
    if (FreeformTools* tubes = editor.FreeformEditor()) {
        for (const Database::FreeformShape& shape : content.shapes) {
            if (shape.polylinePoints.empty()) continue;
            const PolylinePoint& first = shape.polylinePoints.front();
            tubes->BeginNewShape(first.position, first.radius, shape.colorCode, shape.shape);
            // Point 0 already opened the stroke, so the loop starts at 1; a shape of one point is
            // begun and finished with no step between.
            for (size_t i = 1; i < shape.polylinePoints.size(); ++i) {
                const PolylinePoint& p = shape.polylinePoints[i];
                tubes->ContinueNewShape(p.position, p.position, p.radius);
            }
            tubes->FinishNewShape();  // loading pushes no undo records
        }
    }
}

}  // namespace app
