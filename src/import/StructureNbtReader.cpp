// Java Edition structure files (.nbt): "size", the block states of "palette" (or of the first of
// "palettes") and "blocks", each placing one palette entry at "pos". Our export writes the blocks before
// the palette and the size, the game in an order of its own: blocks that come before the size are
// passed over and read in a second walk.
#include <optional>

#include "formats/Errors.h"
#include "import/ForeignModel.h"
#include "import/ModelDocument.h"

namespace importing {

namespace {

using formats::FormatError;
using formats::nbt::StreamReader;
using formats::nbt::TagType;

class StructureReader {
  public:
    explicit StructureReader(const ModelBytes& bytes) : document_(bytes, formats::nbt::kJavaEdition, true) {}

    ForeignModel Read() {
        document_.Walk([&](StreamReader& reader, std::string_view name) { Entry(reader, name); });
        if (!sized_) ThrowMissing("the structure", "size");
        if (!blocksRead_) {
            if (!blocksSeen_) ThrowMissing("the structure", "blocks");
            document_.Walk([&](StreamReader& reader, std::string_view name) { Entry(reader, name); });
        }
        // "palette" is the structure's own; "palettes" holds variants, of which the first is used.
        if (paletteRead_) {
            model_.palette = std::move(palette_);
        } else if (!variants_.empty()) {
            model_.palette = std::move(variants_);
        } else {
            throw FormatError("the structure has no palette");
        }
        CheckIndicesWithin(model_.cells, model_.palette.size(), "a block");
        return std::move(model_);
    }

  private:
    void Entry(StreamReader& reader, std::string_view name) {
        if (name == "size" && !sized_) {
            model_.Allocate(ReadIntTriple(reader, name), "the structure's size");
            sized_ = true;
        } else if (name == "palette" && !paletteRead_) {
            const size_t count = reader.EnterList(TagType::Compound);
            for (size_t i = 0; i < count; ++i) AddJavaPaletteEntry(reader, paletteBudget_);
            paletteRead_ = true;
        } else if (name == "palettes" && !variantsRead_) {
            const size_t count = reader.EnterList(TagType::List);
            for (size_t i = 0; i < count; ++i) {
                if (i > 0) {
                    reader.Skip();
                    continue;
                }
                const size_t entries = reader.EnterList(TagType::Compound);
                for (size_t e = 0; e < entries; ++e) AddJavaPaletteEntry(reader, variantsBudget_);
            }
            variantsRead_ = true;
        } else if (name == "blocks" && !blocksRead_ && sized_) {
            const size_t count = reader.EnterList(TagType::Compound);
            for (size_t i = 0; i < count; ++i) ReadBlock(reader);
            blocksRead_ = true;
        } else {
            blocksSeen_ = blocksSeen_ || name == "blocks";
            reader.Skip();
        }
    }

    void ReadBlock(StreamReader& reader) {
        std::optional<Vector3i> pos;
        std::optional<int32_t> state;
        ForEachEntry(reader, [&](std::string_view name) {
            if (name == "pos") {
                pos = ReadIntTriple(reader, name);
            } else if (name == "state") {
                state = reader.ReadInt();
            } else {
                reader.Skip();
            }
        });
        if (!state) ThrowMissing("a block", "state");
        if (!pos) ThrowMissing("a block", "pos");
        const CellEntry cell = CheckedCell(*state, "a block", false);
        if (!pos->IsWithinBounds(Vector3i(0, 0, 0), model_.size))
            throw FormatError("a block at " + pos->ToString() + " lies outside the model's size " +
                              model_.size.ToString());
        model_.cells[model_.Index(pos->x, pos->y, pos->z)] = cell;
    }

    ModelDocument document_;
    ForeignModel model_;
    std::vector<ForeignBlock> palette_, variants_;
    PaletteBudget paletteBudget_{palette_}, variantsBudget_{variants_};
    bool sized_ = false, paletteRead_ = false, variantsRead_ = false, blocksRead_ = false,
         blocksSeen_ = false;
};

}  // namespace

ForeignModel ReadStructureNbt(const ModelBytes& bytes) {
    return StructureReader(bytes).Read();
}

}  // namespace importing
