#pragma once
// A creation folder opened into the editor scene for the mesh exporters: its chunk meshes and its
// freeform tubes, the tubes coloured by their block kind.
#include <filesystem>
#include <memory>
#include <vector>

#include "export/MeshCorners.h"

namespace app {

class EditorScene;

class CreationMeshes {
  public:
    // Throws formats::IOError without a creation file and formats::FormatError for one that cannot be
    // read. The shared random generator is seeded first, so a folder always gives the same shades.
    explicit CreationMeshes(const std::filesystem::path& folder);
    ~CreationMeshes();
    CreationMeshes(const CreationMeshes&) = delete;
    CreationMeshes& operator=(const CreationMeshes&) = delete;

    // Borrowed from the scene: valid while this lives.
    const std::vector<ExporterImporter::MeshToExport>& Meshes() const { return meshes_; }

  private:
    std::unique_ptr<EditorScene> scene_;
    std::vector<ExporterImporter::MeshToExport> meshes_;
};

// The export colour of a tube (by its block kind); none for other objects.
std::optional<engine::Color> TubeExportColor(const engine::GameObject& object);

}  // namespace app
