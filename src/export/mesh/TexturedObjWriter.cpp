/*
 * Writes the gathered meshes as OBJ text with a matching material library and packs both with the
 * atlas image. WriteTexturedOBJ gathers the meshes, has TubeMaterials number the distinct tube
 * colours, and passes that one map to WriteObj and WriteMtl, so that the material names used in
 * one are defined in the other. Both texts go through scratch files, which must be closed before
 * the package takes them in.
 */
#include "export/mesh/TexturedObjWriter.h"

#include <map>
#include <tuple>

#include "export/mesh/PackageOutput.h"
#include "export/mesh/ScratchText.h"
#include "export/mesh/TexturedMeshes.h"

namespace ExporterImporter {

namespace {

// Adds no line break, so calls can be chained on one line: PutColoredVertex uses two to write
// position and colour after a single "v".
void PutVector(ScratchText& out, const char* prefix, const engine::Vector3& v) {
    out.Put(prefix);
    out.Put(v.x);
    out.Put(" ");
    out.Put(v.y);
    out.Put(" ");
    out.Put(v.z);
}

void PutColoredVertex(ScratchText& out, const engine::Vector3& p, const engine::Color& c) {
    PutVector(out, "v ", p);
    PutVector(out, " ", engine::Vector3(c));
    out.Put("\n");
}

// "f a/a/a b/b/b c/c/c": every corner's vertex, texture coordinate and normal share one number.
void PutTexturedFaces(ScratchText& out, const std::vector<uint32_t>& indices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        out.Put("f");
        for (int k = 0; k < 3; ++k) {
            // OBJ counts from 1, so index 0 is written as 1/1/1. One number serves all three lists
            // because AddChunk appends position, coordinate and normal together.
            const uint32_t n = indices[i + k] + 1;
            out.Put(" ");
            out.Put(n);
            out.Put("/");
            out.Put(n);
            out.Put("/");
            out.Put(n);
        }
        out.Put("\n");
    }
}

using ColorKey = std::tuple<float, float, float>;

// Numbers the tube colours from 1 in order of first appearance; a colour already present keeps its
// number, so red, blue, red gives 1 and 2. Colours are compared exactly and without alpha. One
// look per triangle is enough, since its three vertices share a colour.
std::map<ColorKey, int> TubeMaterials(const TexturedMeshes& meshes) {
    std::map<ColorKey, int> materials;
    for (size_t i = 0; i < meshes.tubeColors.size(); i += 3) {
        const engine::Color& c = meshes.tubeColors[i];
        materials.try_emplace({c.x, c.y, c.z}, static_cast<int>(materials.size()) + 1);
    }
    return materials;
}

void WriteObj(const std::filesystem::path& file, const TexturedMeshes& meshes, const std::string& name,
              const std::map<ColorKey, int>& tubeMaterials) {
    ScratchText out(file);
    out.Put("# Created with Cubeharbor for Minecraft.\nmtllib ");
    out.Put(name);
    out.Put(".mtl\n");
    if (!meshes.positions.empty()) {
        out.Put("o Blocks\n");
        for (size_t i = 0; i < meshes.positions.size(); ++i)
            PutColoredVertex(out, meshes.positions[i], meshes.shades[i]);
        for (const engine::Vector2& uv : meshes.uvs) {
            out.Put("vt ");
            out.Put(uv.x);
            out.Put(" ");
            out.Put(uv.y);
            out.Put("\n");
        }
        for (const engine::Vector3& n : meshes.normals) {
            PutVector(out, "vn ", n);
            out.Put("\n");
        }
        if (!meshes.opaque.empty()) {
            out.Put("usemtl Blocks\n");
            PutTexturedFaces(out, meshes.opaque);
        }
        if (!meshes.transparent.empty()) {
            out.Put("usemtl TransparentBlocks\n");
            PutTexturedFaces(out, meshes.transparent);
        }
    }
    if (!meshes.tubePositions.empty()) {
        out.Put("o FreeformShapes\n");
        for (size_t i = 0; i < meshes.tubePositions.size(); ++i)
            PutColoredVertex(out, meshes.tubePositions[i], meshes.tubeColors[i]);
        for (const engine::Vector3& n : meshes.tubeNormals) {
            PutVector(out, "vn ", n);
            out.Put("\n");
        }
        // Numbers continue after the blocks' vertices; the tubes have no texture coordinates.
        const auto first = static_cast<uint32_t>(meshes.positions.size());
        // Material numbers start at 1, so 0 matches none and the first triangle always writes its
        // usemtl line; after that one is written only when the colour changes.
        int current = 0;
        for (size_t i = 0; i < meshes.tubePositions.size(); i += 3) {
            const engine::Color& c = meshes.tubeColors[i];
            // Throws std::out_of_range for a colour missing from the map, so the map has to come
            // from these same meshes.
            const int material = tubeMaterials.at({c.x, c.y, c.z});
            if (material != current) {
                out.Put("usemtl FreeformShape");
                out.Put(static_cast<uint32_t>(material));
                out.Put("\n");
                current = material;
            }
            out.Put("f");
            for (uint32_t k = 0; k < 3; ++k) {
                // After 8 block vertices the first tube triangle reads 9//9 10//10 11//11. The
                // doubled slash marks the absent texture coordinate.
                const uint32_t vertex = first + static_cast<uint32_t>(i) + k + 1;
                const uint32_t normal = static_cast<uint32_t>(meshes.normals.size() + i) + k + 1;
                out.Put(" ");
                out.Put(vertex);
                out.Put("//");
                out.Put(normal);
            }
            out.Put("\n");
        }
    }
    // Needed for the text still in the buffer: the destructor closes the file without flushing,
    // and only Close reports a failed write.
    out.Close();
}

void WriteMtl(const std::filesystem::path& file, const std::string& name,
              const std::map<ColorKey, int>& tubeMaterials) {
    ScratchText out(file);
    out.Put("# Created with Cubeharbor for Minecraft.\n");
    for (const char* material : {"Blocks", "TransparentBlocks"}) {
        out.Put("newmtl ");
        out.Put(material);
        out.Put("\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nd 1\nillum 1\nmap_Kd ");
        out.Put(name);
        out.Put(".png\n");
        // Compared as string_view so that the characters decide, not the pointers.
        if (std::string_view(material) == "TransparentBlocks") {
            out.Put("map_d ");
            out.Put(name);
            out.Put(".png\n");
        }
    }
    // The map runs in colour order, so the numbers may come out unsorted; readers find a material
    // by its name.
    for (const auto& [color, number] : tubeMaterials) {
        out.Put("newmtl FreeformShape");
        out.Put(static_cast<uint32_t>(number));
        PutVector(out, "\nKa ", {std::get<0>(color), std::get<1>(color), std::get<2>(color)});
        PutVector(out, "\nKd ", {std::get<0>(color), std::get<1>(color), std::get<2>(color)});
        out.Put("\nKs 0 0 0\nd 1\nillum 1\n");
    }
    out.Close();
}

}  // namespace

void WriteTexturedOBJ(const std::filesystem::path& path, std::span<const MeshToExport> meshes,
                      std::span<const uint8_t> atlasPng, const std::string& name) {
    PackageOutput package("obj");
    const std::filesystem::path obj = package.ScratchFile("model.obj"),
                                mtl = package.ScratchFile("model.mtl");
    {
        // The inner scope frees the gathered vertices and indices before the package is put
        // together.
        const TexturedMeshes gathered = GatherTexturedMeshes(meshes, 1.0f);
        const std::map<ColorKey, int> tubeMaterials = TubeMaterials(gathered);
        WriteObj(obj, gathered, name, tubeMaterials);
        WriteMtl(mtl, name, tubeMaterials);
    }
    package.AddFile(name + ".obj", obj);
    package.AddFile(name + ".mtl", mtl);
    package.AddBytes(name + ".png", {atlasPng.begin(), atlasPng.end()});
    package.CommitTo(path);
}

}  // namespace ExporterImporter
