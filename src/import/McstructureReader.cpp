// Bedrock structure files (.mcstructure, little-endian and uncompressed): "format_version" 1, "size",
// and in "structure" the layers of "block_indices" (the first holds the blocks; later ones what shares a
// cell, such as water, which a creation cannot hold) with one palette index per cell, x outermost, then
// y, then z, and the palette in "palette" / "default" / "block_palette". The game writes the size first;
// a layer that comes before it is read in a second walk.
#include <algorithm>
#include <optional>

#include "formats/Errors.h"
#include "import/ForeignModel.h"
#include "import/ModelDocument.h"

namespace importing {

namespace {

using formats::FormatError;
using formats::nbt::StreamReader;
using formats::nbt::TagType;

class McstructureReader {
  public:
    explicit McstructureReader(const ModelBytes& bytes)
        : document_(bytes, formats::nbt::kBedrockEdition, false) {}

    ForeignModel Read() {
        document_.Walk([&](StreamReader& reader, std::string_view name) { Entry(reader, name); });
        if (!version_) ThrowMissing("the structure", "format_version");
        if (*version_ != 1)
            throw FormatError("structure format version " + std::to_string(*version_) +
                              " is not one this app reads (1)");
        if (!sized_) ThrowMissing("the structure", "size");
        if (!structureSeen_) ThrowMissing("the structure", "structure");
        if (!paletteRead_) ThrowMissing("the structure's palette", "block_palette");
        if (!layerRead_) {
            if (!layersSeen_) ThrowMissing("the structure", "block_indices");
            document_.Walk([&](StreamReader& reader, std::string_view name) { Entry(reader, name); });
        }
        CheckIndicesWithin(model_.cells, model_.palette.size(), "the first block layer");
        return std::move(model_);
    }

  private:
    void Entry(StreamReader& reader, std::string_view name) {
        if (name == "format_version" && !version_) {
            version_ = reader.ReadInt();
        } else if (name == "size" && !sized_) {
            model_.Allocate(ReadIntTriple(reader, name), "the structure's size");
            sized_ = true;
        } else if (name == "structure") {
            structureSeen_ = true;
            ForEachEntry(reader, [&](std::string_view inner) { StructureEntry(reader, inner); });
        } else {
            reader.Skip();
        }
    }

    void StructureEntry(StreamReader& reader, std::string_view name) {
        if (name == "block_indices" && !layerRead_) {
            layersSeen_ = true;
            if (!sized_) return reader.Skip();  // before the size: the second walk reads it
            ReadLayers(reader);
            layerRead_ = true;
        } else if (name == "palette" && !paletteRead_) {
            ForEachEntry(reader, [&](std::string_view palette) {
                if (palette != "default") return reader.Skip();
                ForEachEntry(reader, [&](std::string_view tag) {
                    if (tag != "block_palette") return reader.Skip();
                    const size_t count = reader.EnterList(TagType::Compound);
                    for (size_t i = 0; i < count; ++i)
                        AddPaletteEntry(reader, paletteBudget_, "name", "states");
                    paletteRead_ = true;
                });
            });
        } else {
            reader.Skip();
        }
    }

    void ReadLayers(StreamReader& reader) {
        const size_t layers = reader.EnterList(TagType::List);
        if (layers == 0) throw FormatError("the structure has no block layer");
        const size_t count = reader.EnterList(TagType::Int);
        if (count != model_.cells.size())
            throw FormatError("the first block layer holds " + std::to_string(count) +
                              " cells where the size needs " + std::to_string(model_.cells.size()));
        // A run of z for each x and y.
        std::vector<int32_t> run(static_cast<size_t>(model_.size.z));
        for (int x = 0; x < model_.size.x; ++x)
            for (int y = 0; y < model_.size.y; ++y) {
                reader.ReadNumbers(std::span(run));
                for (int z = 0; z < model_.size.z; ++z)
                    model_.cells[model_.Index(x, y, z)] = CheckedCell(run[z], "the first block layer", true);
            }
        for (size_t i = 1; i < layers; ++i) reader.Skip();
    }

    ModelDocument document_;
    ForeignModel model_;
    PaletteBudget paletteBudget_{model_.palette};
    std::optional<int32_t> version_;
    bool sized_ = false, structureSeen_ = false, paletteRead_ = false, layersSeen_ = false,
         layerRead_ = false;
};

}  // namespace

ForeignModel ReadMcstructure(const ModelBytes& bytes) {
    return McstructureReader(bytes).Read();
}

}  // namespace importing
