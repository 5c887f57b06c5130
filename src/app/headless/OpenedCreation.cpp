#include "app/headless/OpenedCreation.h"

#include "app/shell/Fonts.h"

#include "app/headless/EditorScene.h"
#include "editing/Editor.h"
#include "engine/Random.h"
#include "formats/Errors.h"
#include "model/BlockMatrix.h"
#include "storage/Database.h"

namespace app {

namespace {

// Seeded before anything draws a shade (the scene's first grid and ground included), so every run on a
// folder gives the same cell shades.
std::unique_ptr<EditorScene> SeededScene() {
    // The editor scene's panel lays out its labels as it wakes.
    EnsureDefaultFont();
    engine::Random::InitState(OpenedCreation::kShadeSeed);
    return std::make_unique<EditorScene>();
}

}  // namespace

OpenedCreation::OpenedCreation(const std::filesystem::path& folder, Meshes meshes)
    : folder_(folder), scene_(SeededScene()) {
    if (!editor().Load(folder.string(), true))
        throw formats::IOError("no creation file " + Database::GetBrixmoldFilePath(folder.string(), true));
    if (meshes == Meshes::Skip) return;
    scene_->matrix().DeferMeshes = meshes == Meshes::OnDemand;
    // The first frame builds chunk and tube meshes and lays the ground, the second drops replaced chunks.
    scene_->Frame(0.0f);
    scene_->Frame(0.0f);
}

OpenedCreation::~OpenedCreation() = default;

Editor& OpenedCreation::editor() const {
    return scene_->editor();
}

}  // namespace app
