#include "app/CreationMeshes.h"

#include "app/CreationFolder.h"
#include "app/EditorScene.h"
#include "editing/Editor.h"
#include "engine/Random.h"
#include "freeform/Polyline.h"
#include "model/KindColors.h"

namespace app {

std::optional<engine::Color> TubeExportColor(const engine::GameObject& object) {
    if (const Polyline* tube = object.GetComponent<Polyline>()) return GetKindColor(tube->ColorCode());
    return std::nullopt;
}

CreationMeshes::CreationMeshes(const std::filesystem::path& folder) {
    const Database::CreationContent content = ReadCreationFolder(folder);
    scene_ = std::make_unique<EditorScene>();
    // Seeded just before the blocks are written, so the cell shades are those of any other export of
    // this folder.
    engine::Random::InitState(0);
    LoadCreation(*scene_, content);
    // The first frame builds chunk and tube meshes, the second drops the replaced chunks.
    scene_->Frame(0.0f);
    scene_->Frame(0.0f);
    meshes_ = ExporterImporter::MeshesOfObjects(scene_->editor().GetObjectsForExport(), TubeExportColor);
}

CreationMeshes::~CreationMeshes() = default;

}  // namespace app
