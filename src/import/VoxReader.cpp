// The voxel-editor (.vox) reader: models (SIZE + XYZI), the palette (RGBA, else the format's default) and
// the scene graph's translations (nTRN, nGRP, nSHP) that place several models; every chunk's size is
// checked against the bytes that remain and the file's other chunks are skipped. Voxels become game cells:
// the editor is right-handed with z up, so voxel (x, y, z) of a model of depth sy is the game position (x, z,
// sy - 1 - y).
#include <algorithm>
#include <climits>
#include <map>
#include <sstream>
#include <string>

#include "formats/Errors.h"
#include "import/ForeignModel.h"

namespace importing {

namespace {

using formats::FormatError;

// The voxel editor's palette for a file without an RGBA chunk, for colour indices 1 to 255, as 0xRRGGBB:
// the cube of 0xff, 0xcc, 0x99, 0x66, 0x33, 0x00 in each channel (red slowest, blue fastest, black left
// out), then the ten tones between those levels of red, of green, of blue and of grey.
std::vector<uint32_t> DefaultVoxPalette() {
    std::vector<uint32_t> palette;
    for (int r = 5; r >= 0; --r)
        for (int g = 5; g >= 0; --g)
            for (int b = 5; b >= 0; --b)
                if (r || g || b)
                    palette.push_back(uint32_t(r * 0x33) << 16 | uint32_t(g * 0x33) << 8 |
                                      uint32_t(b * 0x33));
    for (const uint32_t channel : {0xff0000u, 0x00ff00u, 0x0000ffu, 0xffffffu})
        for (int level = 0xee; level > 0; level -= 0x11)
            if (level % 0x33 != 0) palette.push_back(channel & (uint32_t(level) * 0x010101u));
    return palette;
}

class Bytes {
  public:
    explicit Bytes(std::span<const uint8_t> data) : data_(data) {}
    bool AtEnd() const { return at_ == data_.size(); }
    size_t Remaining() const { return data_.size() - at_; }
    int32_t Int() {
        const std::span<const uint8_t> b = Take(4);
        return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                                    uint32_t{b[3]} << 24);
    }
    std::string Id() {
        const std::span<const uint8_t> b = Take(4);
        return std::string(b.begin(), b.end());
    }
    std::span<const uint8_t> Take(size_t n) {
        if (n > Remaining()) throw FormatError("the voxel file ends in the middle of a chunk");
        const std::span<const uint8_t> out = data_.subspan(at_, n);
        at_ += n;
        return out;
    }
    std::string Text() {
        const int32_t n = Int();
        if (n < 0) throw FormatError("the voxel file has a text of negative length");
        const std::span<const uint8_t> b = Take(static_cast<size_t>(n));
        return std::string(b.begin(), b.end());
    }
    std::map<std::string, std::string> Dictionary() {
        const int32_t n = Int();
        if (n < 0 || static_cast<size_t>(n) > Remaining() / 8)
            throw FormatError("the voxel file has a broken dictionary");
        std::map<std::string, std::string> out;
        for (int32_t i = 0; i < n; ++i) {
            std::string key = Text();
            out[key] = Text();
        }
        return out;
    }

  private:
    std::span<const uint8_t> data_;
    size_t at_ = 0;
};

struct Model {
    Vector3i size;
    std::span<const uint8_t> voxels;  // x, y, z and colour index, 4 bytes a voxel, in the file's bytes
};

struct Node {
    char kind = 0;  // 'T' transform, 'G' group, 'S' shape
    Vector3i translation;
    std::vector<int32_t> children;  // node ids; model ids for a shape
};

Vector3i ParseTranslation(const std::string& text) {
    std::istringstream in(text);
    Vector3i t;
    if (!(in >> t.x >> t.y >> t.z) || std::abs(t.x) > (1 << 20) || std::abs(t.y) > (1 << 20) ||
        std::abs(t.z) > (1 << 20))
        throw FormatError("the voxel file has a translation \"" + text +
                          "\" that is not three numbers in range");
    return t;
}

Node ReadNode(Bytes& b, char kind, int32_t& id) {
    Node node;
    node.kind = kind;
    id = b.Int();
    b.Dictionary();
    if (kind == 'T') {
        node.children.push_back(b.Int());
        b.Int();  // reserved
        b.Int();  // layer
        const int32_t frames = b.Int();
        if (frames < 1 || frames > 1 << 16)
            throw FormatError("the voxel file has a transform without frames");
        for (int32_t f = 0; f < frames; ++f) {
            auto frame = b.Dictionary();
            if (f == 0 && frame.count("_t")) node.translation = ParseTranslation(frame["_t"]);
        }
    } else {
        const int32_t n = b.Int();
        if (n < 0 || static_cast<size_t>(n) > b.Remaining() / 4)
            throw FormatError("the voxel file has a broken node");
        for (int32_t i = 0; i < n; ++i) {
            node.children.push_back(b.Int());
            if (kind == 'S') b.Dictionary();
        }
    }
    return node;
}

// Each model's corner in the scene: translations summed from the root down, a model's centre (its size
// halved, rounded down) at its transform's translation. Without a scene graph every model sits at 0.
std::vector<Vector3i> PlaceModels(const std::vector<Model>& models, const std::map<int32_t, Node>& nodes) {
    std::vector<Vector3i> corners(models.size(), Vector3i(0, 0, 0));
    if (nodes.empty()) return corners;
    std::vector<bool> placed(models.size(), false);
    struct Visit {
        int32_t id;
        Vector3i translation;
        int depth;
    };
    std::vector<Visit> todo = {{0, Vector3i(0, 0, 0), 0}};
    while (!todo.empty()) {
        const Visit v = todo.back();
        todo.pop_back();
        const auto it = nodes.find(v.id);
        if (it == nodes.end())
            throw FormatError("the voxel file's scene refers to a missing node " + std::to_string(v.id));
        if (v.depth > 64) throw FormatError("the voxel file's scene is nested too deeply");
        const Node& node = it->second;
        const Vector3i t = v.translation + node.translation;
        for (int32_t child : node.children) {
            if (node.kind != 'S') {
                todo.push_back({child, t, v.depth + 1});
                continue;
            }
            if (child < 0 || static_cast<size_t>(child) >= models.size() || placed[child])
                throw FormatError("the voxel file's scene places model " + std::to_string(child) +
                                  " twice or without it");
            placed[child] = true;
            const Vector3i s = models[child].size;
            corners[child] = t - Vector3i(s.x / 2, s.y / 2, s.z / 2);
        }
    }
    return corners;
}

}  // namespace

ForeignModel ReadVox(std::span<const uint8_t> bytes) {
    Bytes b(bytes);
    if (bytes.size() < 8 || b.Id() != "VOX ")
        throw FormatError("not a voxel file (no \"VOX \" at the start)");
    b.Int();  // version
    if (b.Id() != "MAIN") throw FormatError("the voxel file has no MAIN chunk");
    b.Int();
    const int32_t childBytes = b.Int();
    if (childBytes < 0 || static_cast<size_t>(childBytes) != b.Remaining())
        throw FormatError("the voxel file's MAIN chunk does not fill the file");

    std::vector<Model> models;
    std::map<int32_t, Node> nodes;
    std::optional<std::vector<uint32_t>> rgba;  // colour index k + 1 is entry k
    while (!b.AtEnd()) {
        const std::string id = b.Id();
        const int32_t content = b.Int(), children = b.Int();
        if (content < 0 || children < 0 || static_cast<size_t>(content) + children > b.Remaining())
            throw FormatError("the voxel file's chunk \"" + id + "\" is longer than the file");
        Bytes chunk(b.Take(static_cast<size_t>(content)));
        b.Take(static_cast<size_t>(children));
        if (id == "SIZE") {
            Model m;
            m.size = {chunk.Int(), chunk.Int(), chunk.Int()};
            for (int s : {m.size.x, m.size.y, m.size.z})
                if (s < 1 || s > kMaxModelSize)
                    throw FormatError("the voxel file has a model of size " + m.size.ToString());
            models.push_back(std::move(m));
        } else if (id == "XYZI") {
            if (models.empty() || !models.back().voxels.empty())
                throw FormatError("the voxel file has voxels without a model size");
            const int32_t n = chunk.Int();
            if (n < 0 || static_cast<size_t>(n) * 4 != chunk.Remaining())
                throw FormatError("the voxel file's voxel count does not match its chunk");
            Model& m = models.back();
            m.voxels = chunk.Take(static_cast<size_t>(n) * 4);
            for (size_t i = 0; i < m.voxels.size(); i += 4) {
                const uint8_t* v = m.voxels.data() + i;
                if (v[0] >= m.size.x || v[1] >= m.size.y || v[2] >= m.size.z)
                    throw FormatError("the voxel file has a voxel outside its model");
                if (v[3] == 0) throw FormatError("the voxel file has a voxel of colour index 0");
            }
        } else if (id == "RGBA") {
            // 256 colours by the format; some writers give fewer (vox-saver's own example 255).
            if (content == 0 || content % 4 != 0 || content > 256 * 4)
                throw FormatError("the voxel file's palette holds " + std::to_string(content) +
                                  " bytes, not 1 to 256 colours of 4");
            std::vector<uint32_t> colours;
            while (!chunk.AtEnd()) {
                const std::span<const uint8_t> p = chunk.Take(4);
                colours.push_back(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
            }
            rgba = std::move(colours);
        } else if (id == "nTRN" || id == "nGRP" || id == "nSHP") {
            int32_t nodeId = 0;
            Node node = ReadNode(chunk, id[1] == 'T' ? 'T' : id[1] == 'G' ? 'G' : 'S', nodeId);
            if (!nodes.emplace(nodeId, std::move(node)).second)
                throw FormatError("the voxel file has two scene nodes " + std::to_string(nodeId));
        }
    }
    if (models.empty()) throw FormatError("the voxel file has no model");
    // Without a palette chunk the voxels take the format's default palette, as the voxel editor shows them.
    if (!rgba) rgba = DefaultVoxPalette();

    const std::vector<Vector3i> corners = PlaceModels(models, nodes);
    Vector3i low(INT_MAX, INT_MAX, INT_MAX), high(INT_MIN, INT_MIN, INT_MIN);
    for (size_t k = 0; k < models.size(); ++k) {
        const Vector3i c = corners[k], e = corners[k] + models[k].size;
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, e.x), std::max(high.y, e.y), std::max(high.z, e.z)};
    }
    const Vector3i extent = high - low;  // voxel axes: x, y (depth), z (up)
    ForeignModel model;
    model.Allocate({extent.x, extent.z, extent.y}, "the voxel scene");
    // Voxels take colour indices 1 to 255: a 256th colour is never used.
    for (size_t k = 0; k < std::min<size_t>(rgba->size(), 255); ++k)
        model.palette.push_back({"", {}, (*rgba)[k]});
    for (size_t k = 0; k < models.size(); ++k)
        for (size_t i = 0; i < models[k].voxels.size(); i += 4) {
            const uint8_t* v = models[k].voxels.data() + i;
            if (v[3] > model.palette.size())
                throw FormatError("the voxel file has a voxel of colour index " + std::to_string(v[3]) +
                                  ", past its palette of " + std::to_string(rgba->size()) + " colours");
            const Vector3i p = corners[k] - low + Vector3i(v[0], v[1], v[2]);
            model.cells[model.Index(p.x, p.z, extent.y - 1 - p.y)] = v[3] - 1;
        }
    return model;
}

}  // namespace importing
