#pragma once
// The mixed creation (MixedCreation.h) built in a scene of its own: its block matrix with every chunk's
// mesh made, and those meshes as the mesh exporters take them. Built once per benchmark program.
#include <vector>

#include "MixedCreation.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "export/mesh/MeshCorners.h"
#include "model/BlockMatrix.h"

namespace bench {

struct MixedCreation {
    engine::Scene scene;
    BlockMatrix* matrix = nullptr;
    std::vector<ExporterImporter::MeshToExport> meshes;
    MixedCreation() {
        engine::GameObject& blocks = scene.CreateGameObject("Blocks");
        matrix = &blocks.AddComponent<BlockMatrix>();
        matrix->SetSize(kMixedCreationEdge);
        scene.ProcessDestroyed();
        for (int x = 0; x < kMixedCreationEdge; ++x)
            for (int y = 0; y < kMixedCreationEdge; ++y)
                for (int z = 0; z < kMixedCreationEdge; ++z)
                    matrix->SetColorCode(x, y, z, MixedKind(x, y, z));
        matrix->ForceInstantRefreshMeshes();
        std::vector<engine::GameObject*> chunks;
        for (int i = 0; i < blocks.transform().childCount(); ++i)
            chunks.push_back(&blocks.transform().GetChild(i).gameObject());
        meshes = ExporterImporter::MeshesOfObjects(chunks);
    }
};

inline const MixedCreation& Mixed() {
    static const MixedCreation creation;
    return creation;
}

}  // namespace bench
