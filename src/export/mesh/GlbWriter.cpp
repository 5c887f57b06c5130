#include "export/mesh/GlbWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "export/AtomicFileWriter.h"
#include "export/mesh/TexturedMeshes.h"
#include "formats/Errors.h"

namespace ExporterImporter {

namespace {

using nlohmann::json;

constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;
constexpr int kNearest = 9728, kClampToEdge = 33071;

// The binary chunk and the JSON that describes it, built together.
class Document {
  public:
    json gltf = {{"asset", {{"version", "2.0"}, {"generator", "Cubeharbor for Minecraft"}}}};
    std::vector<uint8_t> bin;

    // A buffer view of these bytes, 4-aligned; returns its index.
    int View(const void* data, size_t size, std::optional<int> target) {
        while (bin.size() % 4 != 0) bin.push_back(0);
        json view = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}};
        if (target) view["target"] = *target;
        const auto* bytes = static_cast<const uint8_t*>(data);
        bin.insert(bin.end(), bytes, bytes + size);
        gltf["bufferViews"].push_back(view);
        return static_cast<int>(gltf["bufferViews"].size()) - 1;
    }

    int Accessor(const void* data, size_t count, size_t elementSize, int componentType, const char* type,
                 std::optional<int> target, bool normalized = false) {
        json accessor = {{"bufferView", View(data, count * elementSize, target)},
                         {"componentType", componentType},
                         {"count", count},
                         {"type", type}};
        if (normalized) accessor["normalized"] = true;
        gltf["accessors"].push_back(accessor);
        return static_cast<int>(gltf["accessors"].size()) - 1;
    }

    int Positions(const std::vector<engine::Vector3>& p) {
        const int index = Accessor(p.data(), p.size(), sizeof(engine::Vector3), kFloat, "VEC3", kArrayBuffer);
        engine::Vector3 least(INFINITY), most(-INFINITY);
        for (const engine::Vector3& v : p) least = glm::min(least, v), most = glm::max(most, v);
        gltf["accessors"][index]["min"] = {least.x, least.y, least.z};
        gltf["accessors"][index]["max"] = {most.x, most.y, most.z};
        return index;
    }
    int Vectors(const std::vector<engine::Vector3>& v) {
        return Accessor(v.data(), v.size(), sizeof(engine::Vector3), kFloat, "VEC3", kArrayBuffer);
    }
    // RGB of each colour as bytes, alpha 255: the vertex colours shade, they make nothing see-through.
    int Colors(const std::vector<engine::Color>& colors) {
        std::vector<uint8_t> rgba;
        rgba.reserve(4 * colors.size());
        const auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        for (const engine::Color& c : colors) rgba.insert(rgba.end(), {byte(c.x), byte(c.y), byte(c.z), 255});
        return Accessor(rgba.data(), colors.size(), 4, kUnsignedByte, "VEC4", kArrayBuffer, true);
    }
    int Indices(const std::vector<uint32_t>& indices) {
        return Accessor(indices.data(), indices.size(), 4, kUnsignedInt, "SCALAR", kElementArrayBuffer);
    }

    int Material(json material) {
        gltf["materials"].push_back(std::move(material));
        return static_cast<int>(gltf["materials"].size()) - 1;
    }
};

json Matte(json pbr) {
    pbr["metallicFactor"] = 0;
    pbr["roughnessFactor"] = 1;
    return pbr;
}

void AddBlocks(Document& doc, const TexturedMeshes& meshes, std::span<const uint8_t> atlasPng,
               json& primitives) {
    if (meshes.opaque.empty() && meshes.transparent.empty()) return;
    // glTF's texture coordinates start at the top of the picture, the engine's at the bottom.
    std::vector<engine::Vector2> uvs;
    uvs.reserve(meshes.uvs.size());
    for (const engine::Vector2& uv : meshes.uvs) uvs.emplace_back(uv.x, 1.0f - uv.y);
    const json attributes = {{"POSITION", doc.Positions(meshes.positions)},
                             {"NORMAL", doc.Vectors(meshes.normals)},
                             {"TEXCOORD_0", doc.Accessor(uvs.data(), uvs.size(), sizeof(engine::Vector2),
                                                         kFloat, "VEC2", kArrayBuffer)},
                             {"COLOR_0", doc.Colors(meshes.shades)}};
    doc.gltf["images"] =
        json::array({{{"bufferView", doc.View(atlasPng.data(), atlasPng.size(), std::nullopt)},
                      {"mimeType", "image/png"}}});
    doc.gltf["samplers"] = json::array({{{"magFilter", kNearest},
                                         {"minFilter", kNearest},
                                         {"wrapS", kClampToEdge},
                                         {"wrapT", kClampToEdge}}});
    doc.gltf["textures"] = json::array({{{"sampler", 0}, {"source", 0}}});
    const json textured = Matte({{"baseColorTexture", {{"index", 0}}}});
    if (!meshes.opaque.empty())
        primitives.push_back(
            {{"attributes", attributes},
             {"indices", doc.Indices(meshes.opaque)},
             {"material", doc.Material({{"name", "Blocks"}, {"pbrMetallicRoughness", textured}})}});
    if (!meshes.transparent.empty())
        primitives.push_back({{"attributes", attributes},
                              {"indices", doc.Indices(meshes.transparent)},
                              {"material", doc.Material({{"name", "Transparent blocks"},
                                                         {"pbrMetallicRoughness", textured},
                                                         {"alphaMode", "BLEND"}})}});
}

void AddTubes(Document& doc, const TexturedMeshes& meshes, json& primitives) {
    if (meshes.tubePositions.empty()) return;
    primitives.push_back({{"attributes",
                           {{"POSITION", doc.Positions(meshes.tubePositions)},
                            {"NORMAL", doc.Vectors(meshes.tubeNormals)},
                            {"COLOR_0", doc.Colors(meshes.tubeColors)}}},
                          {"material", doc.Material({{"name", "Freeform shapes"},
                                                     {"pbrMetallicRoughness", Matte(json::object())}})}});
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

void WriteGLB(const std::filesystem::path& path, std::span<const MeshToExport> meshes,
              std::span<const uint8_t> atlasPng) {
    Document doc;
    json primitives = json::array();
    {
        const TexturedMeshes gathered = GatherTexturedMeshes(meshes, kGlbMetresPerUnit);
        AddBlocks(doc, gathered, atlasPng, primitives);
        AddTubes(doc, gathered, primitives);
    }
    doc.gltf["scene"] = 0;
    if (primitives.empty()) {
        doc.gltf["scenes"] = json::array({json::object()});
    } else {
        doc.gltf["meshes"] = json::array({{{"name", "Creation"}, {"primitives", primitives}}});
        doc.gltf["nodes"] = json::array({{{"name", "Creation"}, {"mesh", 0}}});
        doc.gltf["scenes"] = json::array({{{"nodes", {0}}}});
    }
    while (doc.bin.size() % 4 != 0) doc.bin.push_back(0);
    if (!doc.bin.empty()) doc.gltf["buffers"] = json::array({{{"byteLength", doc.bin.size()}}});
    std::string text = doc.gltf.dump();
    while (text.size() % 4 != 0) text.push_back(' ');

    std::vector<uint8_t> header;
    const size_t binChunk = doc.bin.empty() ? 0 : 8 + doc.bin.size();
    if (12 + 8 + text.size() + binChunk > std::numeric_limits<uint32_t>::max())
        throw formats::FormatError("a GLB file holds at most 4 GiB, and this creation's meshes need more");
    header.insert(header.end(), {'g', 'l', 'T', 'F'});
    PutU32(header, 2);
    PutU32(header, static_cast<uint32_t>(12 + 8 + text.size() + binChunk));
    PutU32(header, static_cast<uint32_t>(text.size()));
    header.insert(header.end(), {'J', 'S', 'O', 'N'});
    AtomicFileWriter out(path);
    out.Write(header.data(), header.size());
    out.Write(text);
    if (!doc.bin.empty()) {
        std::vector<uint8_t> binHeader;
        PutU32(binHeader, static_cast<uint32_t>(doc.bin.size()));
        binHeader.insert(binHeader.end(), {'B', 'I', 'N', 0});
        out.Write(binHeader.data(), binHeader.size());
        out.Write(doc.bin.data(), doc.bin.size());
    }
    out.Commit();
}

}  // namespace ExporterImporter
