// Java Edition structure files (.nbt): "size", the block states of "palette" (or of the first of
// "palettes") and "blocks", each placing one palette entry at "pos". Our export writes the blocks before
// the palette and the size, the game in an order of its own: blocks that come before the size are
// passed over and read in a second walk.
#include <array>
#include <cstring>
#include <optional>

#include "formats/Errors.h"
#include "import/ForeignModel.h"
#include "import/ModelDocument.h"
#include "storage/BlockEntryLayout.h"

namespace importing {

namespace {

using formats::FormatError;
using formats::nbt::StreamReader;
using formats::nbt::TagType;

// A block entry as our export and the game lay it out: "pos" (List of 3 Int), "state" (Int), End; 36
// bytes in which only the four big-endian numbers change. Entries of this shape are taken whole, without
// walking them tag by tag: a structure of the largest box has 16.8 million.
constexpr size_t kEntrySize = 36, kX = 11, kY = 15, kZ = 19, kState = 31;
constexpr std::array<uint8_t, kEntrySize> kEntry = {
    9, 0, 3, 'p', 'o', 's', 3,   0,   0, 0, 3,     // List "pos" of 3 Int
    0, 0, 0, 0,   0,   0,   0,   0,   0, 0, 0, 0,  // x, y, z
    3, 0, 5, 's', 't', 'a', 't', 'e', 0, 0, 0, 0,  // Int "state" and its value
    0};                                            // End

bool IsPlainEntry(const uint8_t* at) {
    return std::memcmp(at, kEntry.data(), kX) == 0 &&
           std::memcmp(at + kZ + 4, kEntry.data() + kZ + 4, kState - (kZ + 4)) == 0 &&
           at[kEntrySize - 1] == 0;
}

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
        } else if (name == "blocks" && !blocksRead_) {
            // Before the size they are only checked, and read in the second walk.
            blocksSeen_ = true;
            const size_t count = reader.EnterList(TagType::Compound);
            for (size_t i = 0; i < count; ++i) {
                using storage::block_entry::GetInt;
                if (const uint8_t* entry = reader.PeekItem(kEntrySize); entry && IsPlainEntry(entry)) {
                    if (sized_)
                        Place({GetInt(entry + kX), GetInt(entry + kY), GetInt(entry + kZ)},
                              GetInt(entry + kState));
                    reader.TakeItem(kEntrySize);
                } else if (sized_) {
                    ReadBlock(reader);
                } else {
                    reader.Skip();
                }
            }
            blocksRead_ = sized_;
        } else {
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
        Place(*pos, *state);
    }

    void Place(const Vector3i& pos, int32_t state) {
        const int32_t cell = CheckedCell(state, "a block", false);
        if (!pos.IsWithinBounds(Vector3i(0, 0, 0), model_.size))
            throw FormatError("a block at " + pos.ToString() + " lies outside the model's size " +
                              model_.size.ToString());
        model_.cells[model_.Index(pos.x, pos.y, pos.z)] = cell;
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
