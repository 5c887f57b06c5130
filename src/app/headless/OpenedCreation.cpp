#include "app/headless/OpenedCreation.h"

#include "app/headless/EditorScene.h"
#include "app/shell/AssetTextures.h"
#include "app/shell/Fonts.h"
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
    engine::Random::InitState(OpenedCreation::kShadeSeed);
    return std::make_unique<EditorScene>();
}

// Only a drawn creation (a render) reads fonts and pictures; the others are laid out blind.
std::unique_ptr<PicturesSkipped> LooksFor(OpenedCreation::Meshes meshes) {
    if (meshes != OpenedCreation::Meshes::Build) return std::make_unique<PicturesSkipped>();
    EnsureDefaultFont();
    return nullptr;
}

}  // namespace

OpenedCreation::OpenedCreation(const std::filesystem::path& folder, Meshes meshes)
    : folder_(folder), skipped_(LooksFor(meshes)), scene_(SeededScene()) {
    if (!editor().Load(folder.string(), true))
        throw formats::IOError("no creation file " + Database::GetBrixmoldFilePath(folder.string(), true));
    if (meshes != Meshes::Skip) {
        scene_->matrix().DeferMeshes = meshes == Meshes::OnDemand;
        // The first frame builds chunk and tube meshes and lays the ground, the second drops replaced chunks.
        scene_->Frame(0.0f);
        scene_->Frame(0.0f);
    }
    skipped_.reset();
}

OpenedCreation::~OpenedCreation() = default;

Editor& OpenedCreation::editor() const {
    return scene_->editor();
}

}  // namespace app
