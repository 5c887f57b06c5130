/*
 * Streams the root entries of an NBT document to a reader's callback, and gives the readers common
 * steps for taking sizes, palette entries and cell indices from that stream. Walk picks the byte
 * source and builds a new StreamReader on each call, so a second walk meets the same entries
 * again. Inside a callback the helpers take the pending value whole, which leaves the stream at
 * the next entry. Palette entries pass through a PaletteBudget, which counts them before they are
 * stored.
 */
#include "import/ModelDocument.h"

#include <algorithm>
#include <optional>

#include "formats/Errors.h"

namespace importing {

namespace {

using formats::FormatError;
using formats::nbt::StreamReader;
using formats::nbt::TagType;

// A model's compounds hold a handful of entries, but for the Sponge palette: its names, at most
// kMaxPaletteEntries block states of some dozens of bytes.
constexpr size_t kMaxNameBytes = size_t{32} << 20;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

ModelDocument::ModelDocument(const ModelBytes& bytes, formats::nbt::Format format, bool compressed)
    : bytes_(bytes), options_{.format = format, .maxNameBytes = kMaxNameBytes}, compressed_(compressed) {}

void ModelDocument::Walk(const RootEntry& entry) const {
    const auto walk = [&](StreamReader& reader) {
        reader.EnterRoot();
        while (const auto next = reader.NextEntry()) entry(reader, next->name);
    };
    if (!bytes_.InMemory()) {
        // The source is a local of WalkFile, so the reader over it has to be built and used up
        // inside this callback.
        bytes_.WalkFile(compressed_, kMaxModelNbtSize, [&](formats::nbt::ByteSource& source) {
            StreamReader reader(source, options_);
            walk(reader);
        });
    } else if (compressed_ && formats::DetectCompression(bytes_.Bytes()) != formats::Compression::None) {
        // Bytes in memory inflate under the same limit as a file's. Those that show no compression
        // go to the plain reader below, even where compression is allowed.
        formats::nbt::InflatingSource source(bytes_.Bytes(), kMaxModelNbtSize);
        StreamReader reader(source, options_);
        walk(reader);
    } else {
        StreamReader reader(bytes_.Bytes(), options_);
        walk(reader);
    }
}

Vector3i ReadIntTriple(StreamReader& reader, std::string_view name) {
    if (reader.EnterList(TagType::Int) != 3) throw FormatError(Quoted(name) + " does not hold three numbers");
    const int32_t x = reader.ReadInt();
    const int32_t y = reader.ReadInt();
    const int32_t z = reader.ReadInt();
    return {x, y, z};
}

Vector3i ReadXyz(StreamReader& reader, std::string_view name) {
    std::optional<int32_t> axes[3];
    ForEachEntry(reader, [&](std::string_view axis) {
        if (axis.size() == 1 && axis[0] >= 'x' && axis[0] <= 'z') {
            // The letters map to slots 0 to 2 ("y" fills axes[1]), so the three may come in any
            // order.
            axes[axis[0] - 'x'] = reader.ReadInt();
        } else {
            reader.Skip();
        }
    });
    for (int i = 0; i < 3; ++i)
        if (!axes[i]) ThrowMissing(Quoted(name).c_str(), i == 0 ? "x" : i == 1 ? "y" : "z");
    return {*axes[0], *axes[1], *axes[2]};
}

// Adds first and compares after: a palette may take exactly kMaxPaletteBytes, and one byte more
// throws.
void PaletteBudget::Spend(size_t bytes) {
    bytes_ += bytes;
    if (bytes_ > kMaxPaletteBytes)
        throw FormatError("the palette takes more than the " + std::to_string(kMaxPaletteBytes) +
                          " bytes a model's palette may");
}

void PaletteBudget::AddState(ForeignBlock& block, std::string_view name, std::string value) {
    // sizeof does not evaluate its operand, so states[0] is not accessed and the entry may still
    // have no states.
    Spend(sizeof(block.states[0]) + name.size() + value.size());
    block.states.emplace_back(std::string(name), std::move(value));
}

void PaletteBudget::Add(ForeignBlock block) {
    if (palette_.size() == kMaxPaletteEntries)
        throw FormatError("the palette has more than " + std::to_string(kMaxPaletteEntries) +
                          " entries, far more than Minecraft has block states");
    // Counts the entry and its name only, since AddState has already spent its states while they
    // were read.
    Spend(sizeof(ForeignBlock) + block.name.size());
    palette_.push_back(std::move(block));
}

namespace {

std::string StateValue(StreamReader& reader) {
    switch (reader.Pending()) {
        case TagType::String:
            return std::string(reader.ReadString());
        case TagType::Int:
            return std::to_string(reader.ReadInt());
        case TagType::Byte:
            return std::to_string(reader.ReadByte());
        default:
            // The value has to be taken even when it is not kept, or the reader could not go on to
            // the next state.
            reader.Skip();
            return "";
    }
}

}  // namespace

void AddPaletteEntry(StreamReader& reader, PaletteBudget& palette, std::string_view nameTag,
                     std::string_view statesTag) {
    ForeignBlock block;
    bool named = false;
    ForEachEntry(reader, [&](std::string_view tag) {
        if (tag == nameTag) {
            block.name = reader.ReadString();
            named = true;
        } else if (tag == statesTag) {
            ForEachEntry(reader, [&](std::string_view state) {
                // Copied because the view ends once StateValue takes the value.
                const std::string name(state);
                palette.AddState(block, name, StateValue(reader));
            });
        } else {
            reader.Skip();
        }
    });
    // The name may come after the states, so its absence is certain only at the end of the
    // compound.
    if (!named) ThrowMissing("a palette entry", std::string(nameTag).c_str());
    palette.Add(std::move(block));
}

int32_t CheckedCell(int64_t index, const char* what, bool noBlock) {
    // With noBlock, -1 to 65535 pass; without it, 0 to 65535. The test runs on 64 bits, so the
    // cast below loses nothing.
    if ((index < 0 && !(index == -1 && noBlock)) || index >= static_cast<int64_t>(kMaxPaletteEntries))
        throw FormatError(std::string(what) + " refers to palette entry " + std::to_string(index));
    return static_cast<int32_t>(index);
}

void CheckIndicesWithin(std::span<const int32_t> cells, size_t paletteSize, const char* what) {
    // With no cells, or none but -1, the highest is -1 and passes even an empty palette. The
    // comparison stays signed because -1 as a size_t would become a huge number.
    const int32_t highest = cells.empty() ? -1 : *std::max_element(cells.begin(), cells.end());
    if (highest >= static_cast<int64_t>(paletteSize))
        throw FormatError(std::string(what) + " refers to palette entry " + std::to_string(highest) + " of " +
                          std::to_string(paletteSize));
}

void ThrowMissing(const char* owner, const char* tag) {
    throw FormatError(std::string(owner) + " has no \"" + tag + "\"");
}

}  // namespace importing
