#pragma once
// Helpers of the mesh and structure export tests: an export cache in a scratch folder, file hashes,
// creation folders, what assimp reads of a file, small hand-made meshes; and the shared scratch folders,
// files, programs and judges.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/OpenedCreation.h"
#include "engine/Mesh.h"
#include "export/mesh/MeshCorners.h"
#include "model/Block.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/Judges.h"
#include "support/Run.h"
#include "support/TempFolder.h"
#include "support/storage/CreationFolders.h"

namespace ExporterImporter::test {

namespace fs = std::filesystem;

// The shared helpers of tests/support serve as this suite's own.
using namespace test_support;

// Points the temporary cache folder into a scratch folder (not created) while it lives.
class ScopedCache {
  public:
    ScopedCache();
    ~ScopedCache();
    fs::path Cache() const { return root_ / "cache"; }

  private:
    TempFolder root_;
};

// Lowercase hex SHA-256 of a file, from coreutils' sha256sum.
std::string Sha256(const fs::path& path);

// A creation folder holding only a creation file with these blocks and a cube build volume.

// Every cell of the cube from..to-1 on each axis.
std::vector<PositionBlock> SolidCube(int from, int to, ColorCode kind = ColorCode::Stone);

// The chunk meshes of a creation made of these blocks, loaded the way the command line loads a folder.
struct CreationMeshes {
    TempFolder folder;
    std::unique_ptr<app::OpenedCreation> creation;
    std::vector<ExporterImporter::MeshToExport> meshes;
    CreationMeshes(std::span<const PositionBlock> blocks, int size);
};

// What `assimp info` (Debian assimp-utils) reports of a file; the test fails when it cannot import it.
struct AssimpInfo {
    int vertices = -1;
    int faces = -1;
    engine::Vector3 minimum{0.0f}, maximum{0.0f};
};
AssimpInfo Assimp(const fs::path& file);

// Little-endian numbers at a byte offset.
uint32_t U32At(std::span<const uint8_t> bytes, size_t offset);
float F32At(std::span<const uint8_t> bytes, size_t offset);

// A mesh with these vertices, one sub-mesh of these indices and, when given, vertex colours.
std::shared_ptr<engine::Mesh> MakeMesh(std::vector<engine::Vector3> vertices, std::vector<uint32_t> indices,
                                       std::vector<engine::Color> colors = {});
// Three slanted triangles over four vertices with colours (alpha and a 0.999 channel included), for the
// golden hashes; export them with GoldenEntry.
std::shared_ptr<engine::Mesh> GoldenMesh();
// Under a parent at (-1, -1, -1) with scale 1/8, as a chunk of a 16-cell creation.
ExporterImporter::MeshToExport GoldenEntry(const engine::Mesh& mesh);

// The unit square at y = 0 (x and z from 0 to 1) as two triangles, with one colour per vertex.
std::shared_ptr<engine::Mesh> UnitSquare(std::vector<engine::Color> colors = {});

}  // namespace ExporterImporter::test
