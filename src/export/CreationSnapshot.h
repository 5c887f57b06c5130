#pragma once
// A creation folder loaded into a scene of its own, without a window: the object tree the editor gives a
// creation ("Creation" with "Blocks", "Freeform" and the "Showcase" with its grass "Ground"), the blocks
// written into the main matrix and every chunk mesh rebuilt. The command line exports and renders from
// it with the same code the app uses on its open creation.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Scene.h"
#include "model/Block.h"
#include "storage/CreationContent.h"

class BlockMatrix;

namespace exporting {

class CreationSnapshot {
  public:
    // Larger build volumes are refused rather than allocated: the editor's largest is well below.
    static constexpr int kMaxBuildSize = 256;
    // The shared random generator is seeded with this before the blocks are written, so one folder always
    // gives the same cell shades (and so the same vertex colours).
    static constexpr uint32_t kDefaultShadeSeed = 0;

    // Whether the chunk meshes are built: exports that read only cells (structure, function) skip them,
    // which at the largest sizes saves most of the time and memory.
    enum class Meshes { Build, Skip };

    // Reads the creation file of `folder`. Throws formats::IOError when there is none and
    // formats::FormatError when it cannot be read or its build size is out of range.
    explicit CreationSnapshot(const std::filesystem::path& folder, uint32_t shadeSeed = kDefaultShadeSeed,
                              Meshes meshes = Meshes::Build);
    CreationSnapshot(const CreationSnapshot&) = delete;
    CreationSnapshot& operator=(const CreationSnapshot&) = delete;

    engine::Scene& Scene() { return scene_; }
    engine::GameObject& Root() const { return *root_; }
    BlockMatrix& Matrix() const { return *matrix_; }
    // The edge length of the build cube (the x of the stored size, as the editor takes it).
    int BuildSize() const;
    // What the file held, shapes included (they are not in the scene yet).
    const Database::CreationContent& Content() const { return content_; }

    // Every non-empty cell, x outermost, then y, then z, each ascending.
    std::vector<PositionBlock> GetActiveBlocks() const;
    // The children of "Freeform" on layer Freeform, then the chunk objects of "Blocks" on layer Blocks.
    std::vector<engine::GameObject*> GetObjectsForExport() const;

  private:
    engine::Scene scene_{"Creation snapshot"};
    Database::CreationContent content_;
    engine::GameObject* root_ = nullptr;
    engine::GameObject* freeform_ = nullptr;
    BlockMatrix* matrix_ = nullptr;
};

}  // namespace exporting
