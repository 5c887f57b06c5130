// Sponge schematics (.schem), versions 2 and 3: "Width", "Height" and "Length", a "Palette" compound
// that gives each block state text its id, and the block data, one varint id per cell, x fastest, then
// z, then y. Version 2 keeps palette and data ("BlockData") at the top, version 3 nests everything in
// "Schematic" and the two in "Blocks" (the data as "Data"). The data is read once the size and the
// palette are known, in a second walk when it came before them.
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

// Palette ids need not run from 0 without gaps: the palette maps states to ids, and the block data may
// use only ids it gives. Ids past this are refused rather than allocated for.
constexpr int32_t kMaxSchematicPaletteId = 1 << 20;

// "minecraft:oak_log[axis=y,...]".
ForeignBlock ParseStateText(std::string_view text, PaletteBudget& palette) {
    ForeignBlock block;
    const size_t open = text.find('[');
    block.name = std::string(text.substr(0, open));
    if (open == std::string_view::npos) return block;
    if (text.back() != ']') throw FormatError("the block state \"" + std::string(text) + "\" is not closed");
    std::string_view rest = text.substr(open + 1, text.size() - open - 2);
    while (!rest.empty()) {
        const size_t comma = std::min(rest.find(','), rest.size());
        const std::string_view pair = rest.substr(0, comma);
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            throw FormatError("the block state \"" + std::string(text) + "\" has a property without a value");
        palette.AddState(block, pair.substr(0, equals), std::string(pair.substr(equals + 1)));
        rest = rest.substr(std::min(comma + 1, rest.size()));
    }
    return block;
}

// Varint ids into cells, x fastest, then z, then y, as the bytes arrive in runs; each id becomes the
// palette entry `entryOfId` gives it.
class VarintCells {
  public:
    VarintCells(std::vector<int32_t>& cells, const std::vector<int32_t>& entryOfId)
        : cells_(cells), entryOfId_(entryOfId) {}

    void Take(std::span<const int8_t> bytes) {
        for (const int8_t signedByte : bytes) {
            if (next_ == cells_.size())
                throw FormatError("the block data is longer than the schematic's cells");
            if (shift_ > 28) throw FormatError("the block data holds a number too large for a palette index");
            const auto byte = static_cast<uint8_t>(signedByte);
            value_ |= static_cast<uint32_t>(byte & 0x7F) << shift_;
            if (byte & 0x80) {
                shift_ += 7;
                continue;
            }
            if (value_ >= entryOfId_.size() || entryOfId_[value_] < 0)
                throw FormatError("the block data refers to palette entry " + std::to_string(value_) +
                                  ", which the palette does not give");
            cells_[next_++] = entryOfId_[value_];
            value_ = 0;
            shift_ = 0;
        }
    }

    void Finish() const {
        if (next_ != cells_.size() || shift_ != 0)
            throw FormatError("the block data ends before the last cell");
    }

  private:
    std::vector<int32_t>& cells_;
    const std::vector<int32_t>& entryOfId_;
    size_t next_ = 0;
    uint32_t value_ = 0;
    int shift_ = 0;
};

class SchematicReader {
  public:
    explicit SchematicReader(const ModelBytes& bytes) : document_(bytes, formats::nbt::kJavaEdition, true) {}

    ForeignModel Read() {
        document_.Walk([&](StreamReader& reader, std::string_view name) { TopEntry(reader, name); });
        if (!version_) ThrowMissing("the schematic", "Version");
        if (*version_ != 2 && *version_ != 3)
            throw FormatError("schematic version " + std::to_string(*version_) +
                              " is not one this app reads (2 or 3)");
        for (int axis = 0; axis < 3; ++axis)
            if (!extent_[axis]) ThrowMissing("the schematic", kAxisNames[axis]);
        const bool nested = *version_ == 3;
        if (nestedLayout_ != nested && (sawData_ || paletteRead_))
            throw FormatError(std::string("a version ") + std::to_string(*version_) +
                              " schematic keeps its blocks " + (nested ? "in \"Blocks\"" : "at its top"));
        if (!paletteRead_) ThrowMissing(nested ? "the schematic's \"Blocks\"" : "the schematic", "Palette");
        if (!dataRead_) {
            if (!sawData_) ThrowMissing(nested ? "the schematic's \"Blocks\"" : "the schematic", DataName());
            document_.Walk([&](StreamReader& reader, std::string_view name) { TopEntry(reader, name); });
        }
        return std::move(model_);
    }

  private:
    static constexpr const char* kAxisNames[3] = {"Width", "Height", "Length"};

    const char* DataName() const { return nestedLayout_ ? "Data" : "BlockData"; }

    void TopEntry(StreamReader& reader, std::string_view name) {
        if (name == "Schematic" && reader.Pending() == TagType::Compound) {
            ForEachEntry(reader, [&](std::string_view inner) { Entry(reader, inner); });
        } else {
            Entry(reader, name);
        }
    }

    // An entry of the schematic's level, whether the top or "Schematic".
    void Entry(StreamReader& reader, std::string_view name) {
        if (name == "Version" && !version_) {
            version_ = reader.ReadInt();
        } else if (const auto axis = AxisOf(name); axis && !extent_[*axis]) {
            extent_[*axis] = reader.ReadShort();
            if (extent_[0] && extent_[1] && extent_[2])
                model_.Allocate({*extent_[0], *extent_[1], *extent_[2]}, "the schematic's size");
        } else if (name == "Blocks" && reader.Pending() == TagType::Compound) {
            ForEachEntry(reader, [&](std::string_view inner) { BlocksEntry(reader, inner, true); });
        } else {
            BlocksEntry(reader, name, false);
        }
    }

    // An entry of where the palette and the data are kept: "Blocks" (nested) or the schematic's level.
    void BlocksEntry(StreamReader& reader, std::string_view name, bool nested) {
        const bool data = name == (nested ? "Data" : "BlockData");
        if ((name == "Palette" || data) && (paletteRead_ || sawData_) && nestedLayout_ != nested)
            throw FormatError("the schematic keeps its blocks both at its top and in \"Blocks\"");
        if (name == "Palette" && !paletteRead_) {
            nestedLayout_ = nested;
            ReadPalette(reader);
            paletteRead_ = true;
        } else if (data && !dataRead_) {
            nestedLayout_ = nested;
            sawData_ = true;
            // Before the size or the palette: the second walk reads it.
            if (model_.cells.empty() || !paletteRead_) return reader.Skip();
            ReadData(reader);
            dataRead_ = true;
        } else {
            reader.Skip();
        }
    }

    static std::optional<int> AxisOf(std::string_view name) {
        for (int axis = 0; axis < 3; ++axis)
            if (name == kAxisNames[axis]) return axis;
        return std::nullopt;
    }

    void ReadPalette(StreamReader& reader) {
        ForEachEntry(reader, [&](std::string_view state) {
            const std::string text(state);
            const int32_t id = reader.ReadInt();
            if (id < 0 || id >= kMaxSchematicPaletteId)
                throw FormatError("the palette gives \"" + text + "\" the id " + std::to_string(id) +
                                  ", out of range");
            if (static_cast<size_t>(id) >= entryOfId_.size())
                entryOfId_.resize(static_cast<size_t>(id) + 1, -1);
            if (entryOfId_[id] >= 0)
                throw FormatError("the palette gives the id " + std::to_string(id) + " twice");
            entryOfId_[id] = static_cast<int32_t>(model_.palette.size());
            paletteBudget_.Add(ParseStateText(text, paletteBudget_));
        });
    }

    void ReadData(StreamReader& reader) {
        VarintCells cells(model_.cells, entryOfId_);
        int8_t run[16384];
        for (size_t left = reader.EnterArray(TagType::ByteArray); left > 0;) {
            const size_t step = std::min(left, std::size(run));
            reader.ReadNumbers(std::span<int8_t>(run, step));
            cells.Take({run, step});
            left -= step;
        }
        cells.Finish();
    }

    ModelDocument document_;
    ForeignModel model_;
    PaletteBudget paletteBudget_{model_.palette};
    std::optional<int32_t> version_;
    std::optional<int16_t> extent_[3];
    std::vector<int32_t> entryOfId_;  // -1 where the palette gives no entry
    bool nestedLayout_ = false, paletteRead_ = false, sawData_ = false, dataRead_ = false;
};

}  // namespace

ForeignModel ReadSchematic(const ModelBytes& bytes) {
    return SchematicReader(bytes).Read();
}

}  // namespace importing
