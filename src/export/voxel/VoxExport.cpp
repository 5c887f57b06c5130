/*
 * Encodes a cube of blocks as a MagicaVoxel file in memory and writes it out atomically. EncodeVox
 * cuts the cube into models no larger than the format takes, then appends their chunks, a scene
 * graph when there is more than one, and the palette to a single ChunkWriter buffer. Sizes and
 * counts not yet known are written as zero and filled in afterwards. A block's kind doubles as its
 * palette index, so the voxels and the palette must keep the same numbering.
 */
#include "export/voxel/VoxExport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "export/GameGrid.h"
#include "formats/Files.h"
#include "model/KindColors.h"

namespace ExporterImporter {

namespace {

class ChunkWriter {
  public:
    // Low byte first on any host. The cast to unsigned lets negative values through as their bit
    // pattern: -1 becomes four 0xFF bytes.
    void Int(int32_t value) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    }
    void Text(std::string_view text) {
        Int(static_cast<int32_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }
    // Reads exactly four characters, so a shorter id would run past its end.
    void Id(const char* id) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
    }
    // Starts a chunk without children; End fills in its content size.
    size_t Begin(const char* id) {
        Id(id);
        // An offset and not a pointer, because the buffer may move as it grows. The two integers
        // are the content size and the children size, which stays zero.
        const size_t at = out.size();
        Int(0);
        Int(0);
        return at;
    }
    void End(size_t at) {
        // The 8 bytes taken off are the two size fields: a SIZE chunk with its three integers gets
        // 12.
        const auto size = static_cast<int32_t>(out.size() - at - 8);
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(size) >> (8 * i));
    }
    std::vector<uint8_t> out;
};

struct Model {
    int origin[3];  // in voxel coordinates of the whole cube
    int size[3];
};

void WriteModel(ChunkWriter& w, const ExporterImporter::GameGrid& grid, const Model& m) {
    const size_t size = w.Begin("SIZE");
    for (int s : m.size) w.Int(s);
    w.End(size);
    const size_t xyzi = w.Begin("XYZI");
    // The number of filled voxels is known only after the loop, so its place is kept and
    // overwritten below.
    const size_t countAt = w.out.size();
    w.Int(0);
    int32_t count = 0;
    const int n = grid.Size();
    for (int vx = 0; vx < m.size[0]; ++vx)
        for (int vy = 0; vy < m.size[1]; ++vy)
            for (int vz = 0; vz < m.size[2]; ++vz) {
                const int x = m.origin[0] + vx, y = m.origin[1] + vy, z = m.origin[2] + vz;
                // Voxel (x, y, z) is the game position (x, z, n - 1 - y).
                const auto kind = static_cast<uint8_t>(grid.At(x, z, n - 1 - y));
                // Kind 0 is an empty cell, and index 0 means no voxel in the format as well.
                if (kind == 0) continue;
                // Positions are relative to the model's origin, since each has one byte.
                const uint8_t voxel[4] = {static_cast<uint8_t>(vx), static_cast<uint8_t>(vy),
                                          static_cast<uint8_t>(vz), kind};
                w.out.insert(w.out.end(), voxel, voxel + 4);
                ++count;
            }
    std::memcpy(w.out.data() + countAt, &count, 4);  // little-endian hosts only, as the build requires
    w.End(xyzi);
}

// An empty list still writes its count of zero, which the format expects wherever a dictionary
// stands.
void WriteDictionary(ChunkWriter& w, std::initializer_list<std::pair<std::string, std::string>> entries) {
    w.Int(static_cast<int32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        w.Text(key);
        w.Text(value);
    }
}

// Root transform 0 -> group 1 -> per model k a transform 2 + 2k placing shape 3 + 2k. The editor puts
// a model's centre (its size halved, rounded down) at the translation.
void WriteSceneGraph(ChunkWriter& w, const std::vector<Model>& models, int cubeSize) {
    auto transform = [&](int32_t id, int32_t child, const std::string& translation) {
        const size_t at = w.Begin("nTRN");
        w.Int(id);
        WriteDictionary(w, {});
        w.Int(child);
        w.Int(-1);  // reserved
        w.Int(0);   // layer
        w.Int(1);   // frames
        if (translation.empty())
            WriteDictionary(w, {});
        else
            WriteDictionary(w, {{"_t", translation}});
        w.End(at);
    };
    transform(0, 1, "");
    const size_t group = w.Begin("nGRP");
    w.Int(1);
    WriteDictionary(w, {});
    w.Int(static_cast<int32_t>(models.size()));
    for (size_t k = 0; k < models.size(); ++k) w.Int(static_cast<int32_t>(2 + 2 * k));
    w.End(group);
    for (size_t k = 0; k < models.size(); ++k) {
        const Model& m = models[k];
        std::string t;
        // Subtracting half the cube centres the whole on the origin. For a cube of 300 cut into
        // 200 and 100, the translations are 0 + 100 - 150 = -50 and 200 + 50 - 150 = 100, so the
        // pieces span -150 to 50 and 50 to 150 and meet without a gap.
        for (int axis = 0; axis < 3; ++axis)
            t += (axis ? " " : "") + std::to_string(m.origin[axis] + m.size[axis] / 2 - cubeSize / 2);
        transform(static_cast<int32_t>(2 + 2 * k), static_cast<int32_t>(3 + 2 * k), t);
        const size_t shape = w.Begin("nSHP");
        w.Int(static_cast<int32_t>(3 + 2 * k));
        WriteDictionary(w, {});
        w.Int(1);
        // The model is named by its place in the file, so EncodeVox must write the models in the
        // order of this list.
        w.Int(static_cast<int32_t>(k));
        WriteDictionary(w, {});
        w.End(shape);
    }
}

}  // namespace

uint32_t VoxKindColour(ColorCode kind) {
    // Built once, on the first call. Kinds are handled in ascending order and compared only with
    // earlier ones, so a kind's colour depends on those numbered below it.
    static const std::array<uint32_t, kColorCodeCount> colours = [] {
        std::array<uint32_t, kColorCodeCount> c{};
        for (int value = 1; value < kColorCodeCount; ++value) {
            uint32_t rgb = GetKindRgb(static_cast<ColorCode>(value));
            // One step of blue (down where it is full) until no earlier kind has the colour.
            while (std::find(c.begin() + 1, c.begin() + value, rgb) != c.begin() + value)
                rgb = (rgb & 0xFF) == 0xFF ? rgb - 1 - 0x010000 : rgb + 1;
            c[value] = rgb;
        }
        return c;
    }();
    const int value = static_cast<int>(kind);
    return IsDefinedColorCode(value) ? colours[value] : colours[static_cast<int>(ColorCode::ConcretePink)];
}

std::vector<uint8_t> EncodeVox(std::span<const PositionBlock> blocks, int size, int maxModelSize) {
    const ExporterImporter::GameGrid grid(blocks, size);
    // The lower bound of 1 keeps the loops below advancing when a caller passes zero or less.
    const int step = std::clamp(maxModelSize, 1, kVoxMaxModelSize);
    std::vector<Model> models;
    // The last piece on an axis takes what is left: size 5 with step 2 gives origins 0, 2 and 4
    // with lengths 2, 2 and 1, hence 27 models.
    for (int x = 0; x < size; x += step)
        for (int y = 0; y < size; y += step)
            for (int z = 0; z < size; z += step)
                models.push_back(
                    {{x, y, z},
                     {std::min(step, size - x), std::min(step, size - y), std::min(step, size - z)}});
    if (models.empty()) models.push_back({{0, 0, 0}, {1, 1, 1}});  // an empty file still has a model

    ChunkWriter w;
    w.Id("VOX ");
    w.Int(150);
    w.Id("MAIN");
    w.Int(0);
    // MAIN has no content of its own; everything after this field counts as its children, and the
    // total is filled in once the palette is written.
    const size_t childrenAt = w.out.size();
    w.Int(0);
    for (const Model& m : models) WriteModel(w, grid, m);
    if (models.size() > 1) WriteSceneGraph(w, models, size);
    const size_t rgba = w.Begin("RGBA");
    // Entry i is colour index i + 1.
    for (int i = 0; i < 256; ++i) {
        // Kind 1 lands in entry 0, in line with the indices the voxels carry. Entries past the
        // last kind are opaque black.
        const uint32_t rgb = i + 1 < kColorCodeCount ? VoxKindColour(static_cast<ColorCode>(i + 1)) : 0;
        for (int shift : {16, 8, 0}) w.out.push_back(static_cast<uint8_t>(rgb >> shift));
        w.out.push_back(0xFF);
    }
    w.End(rgba);
    const auto children = static_cast<int32_t>(w.out.size() - childrenAt - 4);
    std::memcpy(w.out.data() + childrenAt, &children, 4);
    // The move is spelled out because a member of a local is not moved implicitly on return;
    // without it the whole buffer would be copied.
    return std::move(w.out);
}

void WriteVoxFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size) {
    formats::WriteFileAtomically(path, EncodeVox(blocks, size));
}

}  // namespace ExporterImporter
