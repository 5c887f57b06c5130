/*
 * Makes the inputs of the export tests and reads back what was exported. Blocks are written to a
 * scratch folder, opened as a creation and turned into meshes, while small meshes can also be
 * built by hand. Exported files are then judged by hash, by the text that assimp prints, or by
 * numbers read at byte offsets.
 */
#include "MeshExportTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <regex>

#include "editing/Editor.h"
#include "engine/Paths.h"
#include "storage/Database.h"

namespace ExporterImporter::test {

ScopedCache::ScopedCache() {
    engine::Paths::SetTemporaryCachePath(Cache());
}
ScopedCache::~ScopedCache() {
    // Sets an empty path, not the previous one, so of two overlapping instances the first to end
    // clears the path for both. It runs before root_ is destroyed.
    engine::Paths::SetTemporaryCachePath({});
}

std::string Sha256(const fs::path& path) {
    const RunResult result = RunProgram({"sha256sum", path.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // sha256sum prints the hash, then a space and the file name; empty output gives an empty
    // string.
    return result.out.substr(0, result.out.find(' '));
}

// The upper end is excluded: 0 to 2 gives 8 blocks, and from >= to gives none.
std::vector<PositionBlock> SolidCube(int from, int to, ColorCode kind) {
    std::vector<PositionBlock> blocks;
    for (int x = from; x < to; ++x)
        for (int y = from; y < to; ++y)
            for (int z = from; z < to; ++z) blocks.emplace_back(kind, x, y, z);
    return blocks;
}

CreationMeshes::CreationMeshes(std::span<const PositionBlock> blocks, int size) {
    WriteCreationFolder(folder / "creation", {blocks.begin(), blocks.end()}, size);
    creation = std::make_unique<app::OpenedCreation>(folder / "creation");
    meshes = ExporterImporter::MeshesOfObjects(creation->editor().GetObjectsForExport());
}

namespace {

// The label must start a line after the first. A missing label gives -1, which no real count can
// equal.
int CountAfter(const std::string& text, const std::string& label) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("\\n" + label + ":\\s+([0-9]+)"))) return -1;
    return std::stoi(match[1]);
}

// A point that is not found becomes NaN, which compares unequal to everything, so it cannot pass
// for a corner at zero.
engine::Vector3 PointAfter(const std::string& text, const std::string& label) {
    std::smatch match;
    const std::string number = "\\s*(-?[0-9.]+)";
    if (!std::regex_search(text, match, std::regex(label + "\\s*\\(" + number + number + number + "\\)")))
        return engine::Vector3(std::numeric_limits<float>::quiet_NaN());
    return {std::stof(match[1]), std::stof(match[2]), std::stof(match[3])};
}

}  // namespace

AssimpInfo Assimp(const fs::path& file) {
    // Raw: no post-processing that could join or drop vertices.
    const RunResult run = RunProgram({"assimp", "info", file.string(), "-r"});
    EXPECT_EQ(run.exitCode, 0) << "assimp (Debian package assimp-utils) cannot import " << file << ": "
                               << run.out << run.err;
    AssimpInfo info;
    info.vertices = CountAfter(run.out, "Vertices");
    info.faces = CountAfter(run.out, "Faces");
    info.minimum = PointAfter(run.out, "Minimum point");
    info.maximum = PointAfter(run.out, "Maximum point");
    return info;
}

// Bytes 01 02 00 00 give 513. Each byte is widened before its shift, since a promoted int would
// run into the sign bit at 24. The caller must make sure that four bytes exist at the offset.
uint32_t U32At(std::span<const uint8_t> bytes, size_t offset) {
    return uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 | uint32_t{bytes[offset + 2]} << 16 |
           uint32_t{bytes[offset + 3]} << 24;
}

float F32At(std::span<const uint8_t> bytes, size_t offset) {
    return std::bit_cast<float>(U32At(bytes, offset));
}

std::shared_ptr<engine::Mesh> MakeMesh(std::vector<engine::Vector3> vertices, std::vector<uint32_t> indices,
                                       std::vector<engine::Color> colors) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(std::move(indices), 0);
    return mesh;
}

std::shared_ptr<engine::Mesh> UnitSquare(std::vector<engine::Color> colors) {
    // The triangles share the diagonal 0-2 and are both wound so that the right-hand rule points
    // to +y.
    return MakeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 2, 3, 0}, std::move(colors));
}

// Golden hashes depend on each number and on the order here.
std::shared_ptr<engine::Mesh> GoldenMesh() {
    return MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5f}, {0.3f, 0.7f, -0.2f}}, {0, 2, 1, 0, 3, 2, 1, 2, 3},
                    {{1, 0, 0, 1}, {0, 0.5f, 1, 1}, {0.25f, 0.75f, 0.999f, 0.5f}, {0, 0, 0, 0}});
}

// The entry holds the mesh's address, so the mesh must outlive it.
ExporterImporter::MeshToExport GoldenEntry(const engine::Mesh& mesh) {
    return {"golden", &mesh, engine::Vector3(-1.0f), engine::Vector3(0.125f), std::nullopt};
}

}  // namespace ExporterImporter::test
