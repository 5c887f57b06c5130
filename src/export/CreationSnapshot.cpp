#include "export/CreationSnapshot.h"

#include "engine/Layers.h"
#include "engine/Random.h"
#include "formats/Errors.h"
#include "model/BlockMatrix.h"
#include "model/Showcase.h"
#include "storage/Database.h"

namespace exporting {

namespace {

Database::CreationContent ReadCreation(const std::filesystem::path& folder) {
    std::optional<Database::CreationContent> content =
        Database::LoadBrixmoldFileFromAbsolutePath(folder.string());
    if (!content)
        throw formats::IOError("no creation file " + Database::GetBrixmoldFilePath(folder.string(), true));
    if (content->size.x > CreationSnapshot::kMaxBuildSize)
        throw formats::FormatError("the creation's build size " + std::to_string(content->size.x) +
                                   " is larger than " + std::to_string(CreationSnapshot::kMaxBuildSize));
    return std::move(*content);
}

void ChildrenOnLayer(const engine::GameObject& parent, int layer, std::vector<engine::GameObject*>& out) {
    const engine::Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i).gameObject();
        // Erased tubes stay in the scene, inactive, so that undo can bring them back: never export them.
        if (child.layer == layer && !child.destroyed() && child.activeSelf()) out.push_back(&child);
    }
}

}  // namespace

CreationSnapshot::CreationSnapshot(const std::filesystem::path& folder, uint32_t shadeSeed, Meshes meshes)
    : content_(ReadCreation(folder)) {
    root_ = &scene_.CreateGameObject("Creation");
    engine::GameObject& blocks = scene_.CreateGameObject(Showcase::kMainMatrixName, &root_->transform());
    blocks.layer = engine::Layers::Blocks;  // before the matrix makes its chunks, which take its layer
    matrix_ = &blocks.AddComponent<BlockMatrix>();
    freeform_ = &scene_.CreateGameObject("Freeform", &root_->transform());
    freeform_->layer = engine::Layers::Freeform;

    // The ground takes part in the creation's look: its grass darkens the corners of the lowest blocks.
    engine::GameObject& stand = scene_.CreateGameObject("Showcase", &root_->transform());
    scene_.CreateGameObject(Showcase::kGroundName, &stand.transform()).AddComponent<BlockMatrix>();
    stand.AddComponent<Showcase>();

    matrix_->SetSize(BuildSize());
    // Starts the showcase (it lays the ground under the build size) and removes the replaced chunks.
    scene_.RunFrame(0.0f);

    engine::Random::InitState(shadeSeed);
    for (const PositionBlock& block : content_.activeBlocks)
        matrix_->SetColorCode(block.Position(), block.ColorCode());
    if (meshes == Meshes::Build) matrix_->ForceInstantRefreshMeshes();
}

int CreationSnapshot::BuildSize() const {
    return content_.size.x;
}

std::vector<PositionBlock> CreationSnapshot::GetActiveBlocks() const {
    std::vector<PositionBlock> blocks;
    const int n = matrix_->Size();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                const ColorCode code = matrix_->GetColorCode(x, y, z);
                if (code != ColorCode::Clear) blocks.emplace_back(code, x, y, z);
            }
    return blocks;
}

std::vector<engine::GameObject*> CreationSnapshot::GetObjectsForExport() const {
    std::vector<engine::GameObject*> objects;
    ChildrenOnLayer(*freeform_, engine::Layers::Freeform, objects);
    ChildrenOnLayer(matrix_->gameObject(), engine::Layers::Blocks, objects);
    return objects;
}

}  // namespace exporting
