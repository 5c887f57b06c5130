/*
 * Writes block and tube meshes as one binary glTF file: a JSON chunk that describes the data, then
 * a binary chunk that holds it. The meshes are gathered first; helpers then register their arrays
 * with the document, which records offsets in the JSON and queues the writes without copying the
 * arrays. The JSON can thus be finished and the total size checked before the file is opened. The
 * queued writes run last, in the order they were registered, so the gathered arrays must stay
 * alive and unmoved until then.
 */
#include "export/mesh/GlbWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "export/AtomicFileWriter.h"
#include "export/mesh/TexturedMeshes.h"
#include "formats/Errors.h"

namespace ExporterImporter {

namespace {

using nlohmann::json;

// glTF uses OpenGL's enum values for component types, buffer targets and sampler settings.
constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;
constexpr int kNearest = 9728, kClampToEdge = 33071;

// The binary chunk's parts are written straight from the gathered meshes, so the export holds its
// geometry once; glTF stores them little-endian, as this machine does.
static_assert(std::endian::native == std::endian::little,
              "the GLB writer writes numbers as they lie in memory");

// The JSON and the binary chunk it describes, laid out together: each buffer view is a part written to
// the file in order, 4-aligned.
class Document {
  public:
    json gltf = {{"asset", {{"version", "2.0"}, {"generator", "Cubeharbor for Minecraft"}}}};
    // Bytes queued so far. Padding after the last view is missing until WriteBin adds it, so
    // WriteGLB rounds the size up itself.
    size_t binSize = 0;

    // A buffer view of `size` bytes that `write` puts out; returns its index.
    int View(size_t size, std::optional<int> target, std::function<void(AtomicFileWriter&)> write) {
        // Padding goes first, so the offset recorded below is a multiple of 4: after 10 bytes, 2
        // zeros are queued and the view starts at 12.
        Pad();
        json view = {{"buffer", 0}, {"byteOffset", binSize}, {"byteLength", size}};
        if (target) view["target"] = *target;
        parts_.push_back(std::move(write));
        binSize += size;
        gltf["bufferViews"].push_back(view);
        return static_cast<int>(gltf["bufferViews"].size()) - 1;
    }
    // Keeps only the pointer: `data` must stay valid and unchanged in size until WriteBin has run.
    int View(const void* data, size_t size, std::optional<int> target) {
        return View(size, target, [data, size](AtomicFileWriter& out) { out.Write(data, size); });
    }

    int Accessor(int view, size_t count, int componentType, const char* type, bool normalized = false) {
        json accessor = {
            {"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
        if (normalized) accessor["normalized"] = true;
        gltf["accessors"].push_back(accessor);
        return static_cast<int>(gltf["accessors"].size()) - 1;
    }

    // glTF requires min and max on position accessors. `p` must not be empty: the infinities would
    // remain, and the JSON library writes those as null.
    int Positions(const std::vector<engine::Vector3>& p) {
        const int index = Vectors(p);
        engine::Vector3 least(INFINITY), most(-INFINITY);
        for (const engine::Vector3& v : p) least = glm::min(least, v), most = glm::max(most, v);
        gltf["accessors"][index]["min"] = {least.x, least.y, least.z};
        gltf["accessors"][index]["max"] = {most.x, most.y, most.z};
        return index;
    }
    // The view states no byteStride, so readers take the vectors as tightly packed:
    // sizeof(Vector3) has to be three floats, 12 bytes.
    int Vectors(const std::vector<engine::Vector3>& v) {
        return Accessor(View(v.data(), v.size() * sizeof(engine::Vector3), kArrayBuffer), v.size(), kFloat,
                        "VEC3");
    }
    int Coordinates(const std::vector<engine::Vector2>& uv) {
        return Accessor(View(uv.data(), uv.size() * sizeof(engine::Vector2), kArrayBuffer), uv.size(), kFloat,
                        "VEC2");
    }
    // RGB of each colour as bytes, alpha 255: the vertex colours shade, they make nothing see-through.
    int Colors(const std::vector<engine::Color>& colors) {
        // The lambda holds a reference and converts only when WriteBin runs, so no byte copy of
        // the colours is kept in the document.
        const int view = View(4 * colors.size(), kArrayBuffer, [&colors](AtomicFileWriter& out) {
            const auto byte = [](float v) {
                // Clamped before scaling, so 1.2 gives 255 rather than wrapping round; 0.5 gives
                // 127.5, rounded to 128. The accessor is marked normalized, so readers turn 255
                // back into 1.0.
                return static_cast<char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            for (const engine::Color& c : colors) {
                char* rgba = out.Append(4);
                rgba[0] = byte(c.x), rgba[1] = byte(c.y), rgba[2] = byte(c.z),
                rgba[3] = static_cast<char>(255);
            }
        });
        return Accessor(view, colors.size(), kUnsignedByte, "VEC4", true);
    }
    int Indices(const std::vector<uint32_t>& indices) {
        return Accessor(View(indices.data(), indices.size() * 4, kElementArrayBuffer), indices.size(),
                        kUnsignedInt, "SCALAR");
    }

    // The binary chunk's parts, padding included.
    void WriteBin(AtomicFileWriter& out) {
        // Fills up the last view, so the bytes written match the rounded length WriteGLB has
        // already put in the JSON.
        Pad();
        for (const auto& part : parts_) part(out);
    }

    int Material(json material) {
        gltf["materials"].push_back(std::move(material));
        return static_cast<int>(gltf["materials"].size()) - 1;
    }

  private:
    void Pad() {
        // The outer remainder turns 4 into 0: a size of 8 needs no padding, 10 needs 2 bytes. The
        // result is at most 3, which the literal below covers.
        const size_t padding = (4 - binSize % 4) % 4;
        if (padding == 0) return;
        parts_.push_back([padding](AtomicFileWriter& out) { out.Write("\0\0\0", padding); });
        binSize += padding;
    }
    std::vector<std::function<void(AtomicFileWriter&)>> parts_;
};

// glTF's default metallicFactor is 1, so leaving it out would make the surfaces look like metal.
json Matte(json pbr) {
    pbr["metallicFactor"] = 0;
    pbr["roughnessFactor"] = 1;
    return pbr;
}

void AddBlocks(Document& doc, TexturedMeshes& meshes, std::span<const uint8_t> atlasPng, json& primitives) {
    // Returning before a view is made leaves the atlas out as well, so a file with only tubes
    // embeds no picture.
    if (meshes.opaque.empty() && meshes.transparent.empty()) return;
    // glTF's texture coordinates start at the top of the picture, the engine's at the bottom.
    for (engine::Vector2& uv : meshes.uvs) uv.y = 1.0f - uv.y;
    // Both primitives below name these same accessors: the vertices are stored once and only the
    // index lists differ.
    const json attributes = {{"POSITION", doc.Positions(meshes.positions)},
                             {"NORMAL", doc.Vectors(meshes.normals)},
                             {"TEXCOORD_0", doc.Coordinates(meshes.uvs)},
                             {"COLOR_0", doc.Colors(meshes.shades)}};
    // Assigned, not appended, so the image, sampler and texture indices of 0 below hold; this
    // allows one call per document. The PNG is neither vertex nor index data, so its view has no
    // target.
    doc.gltf["images"] =
        json::array({{{"bufferView", doc.View(atlasPng.data(), atlasPng.size(), std::nullopt)},
                      {"mimeType", "image/png"}}});
    doc.gltf["samplers"] = json::array({{{"magFilter", kNearest},
                                         {"minFilter", kNearest},
                                         {"wrapS", kClampToEdge},
                                         {"wrapT", kClampToEdge}}});
    doc.gltf["textures"] = json::array({{{"sampler", 0}, {"source", 0}}});
    const json textured = Matte({{"baseColorTexture", {{"index", 0}}}});
    // Material returns the index actually given, so the transparent primitive gets material 1
    // after an opaque one, but 0 when it stands alone.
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

// The primitive has no indices, so readers take every three consecutive corners as a triangle,
// glTF's default mode.
void AddTubes(Document& doc, const TexturedMeshes& meshes, json& primitives) {
    if (meshes.tubePositions.empty()) return;
    primitives.push_back({{"attributes",
                           {{"POSITION", doc.Positions(meshes.tubePositions)},
                            {"NORMAL", doc.Vectors(meshes.tubeNormals)},
                            {"COLOR_0", doc.Colors(meshes.tubeColors)}}},
                          {"material", doc.Material({{"name", "Freeform shapes"},
                                                     {"pbrMetallicRoughness", Matte(json::object())}})}});
}

// Low byte first, as GLB requires: 258 becomes 2, 1, 0, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

void WriteGLB(const std::filesystem::path& path, std::span<const MeshToExport> meshes,
              std::span<const uint8_t> atlasPng) {
    Document doc;
    json primitives = json::array();
    // The document points into these vectors, so they must not be resized or moved before WriteBin
    // below.
    TexturedMeshes gathered = GatherTexturedMeshes(meshes, kGlbMetresPerUnit);
    AddBlocks(doc, gathered, atlasPng, primitives);
    AddTubes(doc, gathered, primitives);
    doc.gltf["scene"] = 0;
    // glTF does not allow empty arrays, so with nothing to show the mesh and node lists are left
    // out and the scene is an empty object.
    if (primitives.empty()) {
        doc.gltf["scenes"] = json::array({json::object()});
    } else {
        doc.gltf["meshes"] = json::array({{{"name", "Creation"}, {"primitives", primitives}}});
        doc.gltf["nodes"] = json::array({{{"name", "Creation"}, {"mesh", 0}}});
        doc.gltf["scenes"] = json::array({{{"nodes", {0}}}});
    }
    // Rounded up to whole 4-byte units, 37 to 40, and stored before the dump, since the JSON must
    // state the buffer's length.
    const size_t bin = (doc.binSize + 3) / 4 * 4;
    if (bin > 0) doc.gltf["buffers"] = json::array({{{"byteLength", bin}}});
    std::string text = doc.gltf.dump();
    while (text.size() % 4 != 0) text.push_back(' ');

    // The chunk's own 8-byte header counts too. With 1000 bytes of JSON and 400 of data, the file
    // takes 12 + 8 + 1000 + 408 = 1428 bytes.
    const size_t binChunk = bin == 0 ? 0 : 8 + bin;
    if (12 + 8 + text.size() + binChunk > std::numeric_limits<uint32_t>::max())
        throw formats::FormatError("a GLB file holds at most 4 GiB, and this creation's meshes need more");
    std::vector<uint8_t> header;
    header.insert(header.end(), {'g', 'l', 'T', 'F'});
    PutU32(header, 2);
    PutU32(header, static_cast<uint32_t>(12 + 8 + text.size() + binChunk));
    PutU32(header, static_cast<uint32_t>(text.size()));
    header.insert(header.end(), {'J', 'S', 'O', 'N'});
    // Opened only after gathering and the size check, so a failure in either never touches the
    // path.
    AtomicFileWriter out(path);
    out.Write(header.data(), header.size());
    out.Write(text);
    if (bin > 0) {
        std::vector<uint8_t> binHeader;
        PutU32(binHeader, static_cast<uint32_t>(bin));
        binHeader.insert(binHeader.end(), {'B', 'I', 'N', 0});
        out.Write(binHeader.data(), binHeader.size());
        doc.WriteBin(out);
    }
    // Must come last: the file appears at its path only once both chunks are written.
    out.Commit();
}

}  // namespace ExporterImporter
