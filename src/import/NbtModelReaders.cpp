// The readers of the NBT model formats: Java structure files, Sponge schematics, Litematica schematics
// (gzip, big-endian) and Bedrock structure files (little-endian). They read through the strict NBT tree
// reader, so malformed NBT is refused there; here every count, size and index is checked against the
// model's box before it is used.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>

#include "formats/Errors.h"
#include "formats/nbt/Reader.h"
#include "import/ForeignModel.h"

namespace importing {

namespace {

using formats::FormatError;
using namespace formats::nbt;

// Lets -1 through as "no block", so a caller whose format has no such cell must refuse it itself,
// as ReadStructureNbt does.
int32_t CheckedIndex(int64_t index, size_t paletteSize, const char* what) {
    if (index < -1 || index >= static_cast<int64_t>(paletteSize))
        throw FormatError(std::string(what) + " refers to palette entry " + std::to_string(index) + " of " +
                          std::to_string(paletteSize));
    return static_cast<int32_t>(index);
}

Vector3i IntList3(const Compound& c, std::string_view name) {
    const List& list = c.GetList(name, TagType::Int);
    if (list.Size() != 3) throw FormatError("\"" + std::string(name) + "\" does not hold three numbers");
    return {list.Get<Int>(0), list.Get<Int>(1), list.Get<Int>(2)};
}

Vector3i XyzCompound(const Compound& c, std::string_view name) {
    const Compound& v = c.Get<Compound>(name);
    return {v.Get<Int>("x"), v.Get<Int>("y"), v.Get<Int>("z")};
}

ForeignBlock JavaPaletteEntry(const Compound& entry) {
    ForeignBlock block{entry.Get<String>("Name"), {}, std::nullopt};
    if (const Compound* properties = entry.GetOptional<Compound>("Properties"))
        for (const CompoundEntry& p : *properties) block.states.emplace_back(p.name, p.value.As<String>());
    return block;
}

// "minecraft:oak_log[axis=y,...]".
ForeignBlock ParseStateText(std::string_view text) {
    ForeignBlock block;
    const size_t open = text.find('[');
    // Without a bracket, open is npos and substr takes the whole text as the name.
    block.name = std::string(text.substr(0, open));
    if (open == std::string_view::npos) return block;
    // A bracket was found, so the text is not empty and back() is valid. An opening bracket at the
    // very end fails here too, which keeps the length below from going under zero.
    if (text.back() != ']') throw FormatError("the block state \"" + std::string(text) + "\" is not closed");
    // Drops both brackets: for "a[b=c,d=e]", open is 1 and the length is 10 - 1 - 2 = 7, which
    // leaves "b=c,d=e".
    std::string_view rest = text.substr(open + 1, text.size() - open - 2);
    while (!rest.empty()) {
        // The last pair has no comma after it; find then gives npos, and min turns that into the
        // rest's length.
        const size_t comma = std::min(rest.find(','), rest.size());
        const std::string_view pair = rest.substr(0, comma);
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            throw FormatError("the block state \"" + std::string(text) + "\" has a property without a value");
        block.states.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
        // Steps over the comma. After the last pair, comma + 1 would lie past the end, where
        // substr throws, so it is held to the size.
        rest = rest.substr(std::min(comma + 1, rest.size()));
    }
    return block;
}

// Index does the placing, so the position is checked against the model's size first. Allocate must
// have run, and a position given twice keeps the later index.
void Place(ForeignModel& model, const Vector3i& p, int32_t index, const char* what) {
    if (!p.IsWithinBounds(Vector3i(0, 0, 0), model.size))
        throw FormatError(std::string(what) + " at " + p.ToString() + " lies outside the model's size " +
                          model.size.ToString());
    model.cells[model.Index(p.x, p.y, p.z)] = index;
}

Document ReadJava(std::span<const uint8_t> bytes) {
    return ReadCompressed(bytes, {.format = kJavaEdition});
}

// Sponge palette ids need not run from 0 without gaps: the palette maps states to ids, and the block data
// may use only ids it gives. Ids past this are refused rather than allocated for.
constexpr int32_t kMaxSchematicPaletteId = 1 << 20;

// Sponge schematic block data: one varint palette id per cell, x fastest, then z, then y; `entryOfId`
// turns an id into the model's palette entry (-1 where the palette gives none).
void ReadVarintCells(ForeignModel& model, const ByteArray& data, const std::vector<int32_t>& entryOfId) {
    size_t at = 0;
    // Fills the cells in the order they are stored, without Index, so this relies on the model
    // storing x fastest, then z, then y, as the block data does.
    for (int32_t& cell : model.cells) {
        uint32_t value = 0;
        for (int shift = 0;; shift += 7) {
            if (at >= data.size()) throw FormatError("the block data ends before the last cell");
            // A number takes at most five bytes, at shifts 0 to 28. A sixth is refused, which also
            // keeps the shift below the 32 bits of value.
            if (shift > 28) throw FormatError("the block data holds a number too large for a palette index");
            const auto byte = static_cast<uint8_t>(data[at++]);
            // The low seven bits come first: the bytes 0xAC 0x02 give 44 + (2 << 7) = 300. A clear
            // top bit ends the number.
            value |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) break;
        }
        // Ids past the table and ids in its gaps are both refused, so no cell is left at -1.
        if (value >= entryOfId.size() || entryOfId[value] < 0)
            throw FormatError("the block data refers to palette entry " + std::to_string(value) +
                              ", which the palette does not give");
        cell = entryOfId[value];
    }
    // Bytes left over mean that the data and the declared size disagree, so the cells already
    // filled cannot be relied on.
    if (at != data.size()) throw FormatError("the block data is longer than the schematic's cells");
}

}  // namespace

ForeignModel ReadStructureNbt(std::span<const uint8_t> bytes) {
    const Document doc = ReadJava(bytes);
    ForeignModel model;
    // The size comes first because Place needs the allocated cells, and the palette comes before
    // the blocks because each state is checked against its length.
    model.Allocate(IntList3(doc.root, "size"), "the structure's size");
    const List* palette = doc.root.GetOptionalList("palette", TagType::Compound);
    if (!palette) {
        // A structure may carry several alternative palettes instead of one. The first is used and
        // the others are ignored.
        const List& palettes = doc.root.GetList("palettes", TagType::List);
        if (palettes.Empty()) throw FormatError("the structure has no palette");
        palette = &palettes.Get<List>(0);
    }
    for (const Tag& entry : *palette) model.palette.push_back(JavaPaletteEntry(entry.As<Compound>()));
    for (const Tag& tag : doc.root.GetList("blocks", TagType::Compound)) {
        const Compound& block = tag.As<Compound>();
        const int32_t state = CheckedIndex(block.Get<Int>("state"), model.palette.size(), "a block");
        // CheckedIndex accepts -1, but a block listed here must name a palette entry.
        if (state < 0) throw FormatError("a block has no state");
        Place(model, IntList3(block, "pos"), state, "a block");
    }
    return model;
}

ForeignModel ReadSchematic(std::span<const uint8_t> bytes) {
    const Document doc = ReadJava(bytes);
    // Version 3 nests everything in "Schematic" and the blocks in "Blocks"; version 2 is flat.
    const Compound& root = doc.root.Contains("Schematic") ? doc.root.Get<Compound>("Schematic") : doc.root;
    const Int version = root.Get<Int>("Version");
    if (version != 2 && version != 3)
        throw FormatError("schematic version " + std::to_string(version) +
                          " is not one this app reads (2 or 3)");
    // From here on only the compound that holds the palette and data differs between versions; the
    // size stays in root for both.
    const Compound& blocks = version == 3 ? root.Get<Compound>("Blocks") : root;
    ForeignModel model;
    model.Allocate({root.Get<Short>("Width"), root.Get<Short>("Height"), root.Get<Short>("Length")},
                   "the schematic's size");
    const Compound& palette = blocks.Get<Compound>("Palette");
    // Two passes over the palette: the first finds the highest id to size the table, the second
    // fills it. An empty palette leaves highest at -1 and the table empty, so any cell is then
    // refused.
    int32_t highest = -1;
    for (const CompoundEntry& entry : palette) {
        const Int id = entry.value.As<Int>();
        if (id < 0 || id >= kMaxSchematicPaletteId)
            throw FormatError("the palette gives \"" + entry.name + "\" the id " + std::to_string(id) +
                              ", out of range");
        highest = std::max(highest, id);
    }
    // With the ids 0, 2 and 5 the table has six slots, and 1, 3 and 4 stay -1 as gaps. The range
    // check above bounds this allocation.
    std::vector<int32_t> entryOfId(static_cast<size_t>(highest + 1), -1);
    for (const CompoundEntry& entry : palette) {
        int32_t& slot = entryOfId[entry.value.As<Int>()];
        if (slot >= 0)
            throw FormatError("the palette gives the id " + std::to_string(entry.value.As<Int>()) + " twice");
        // Taken before the push, so it is the index that the new entry gets. Entries are numbered
        // in the order they are walked, whatever their ids.
        slot = static_cast<int32_t>(model.palette.size());
        model.palette.push_back(ParseStateText(entry.name));
    }
    ReadVarintCells(model, blocks.Get<ByteArray>(version == 3 ? "Data" : "BlockData"), entryOfId);
    return model;
}

ForeignModel ReadLitematic(std::span<const uint8_t> bytes) {
    const Document doc = ReadJava(bytes);
    const Compound& regions = doc.root.Get<Compound>("Regions");
    if (regions.Empty()) throw FormatError("the schematic has no region");
    // A region's size may be negative along an axis: it then extends the other way from its position.
    struct Box {
        Vector3i from, size;
    };
    // Holds one box for each region, in the order of the regions; the second loop pairs them up by
    // counting.
    std::vector<Box> boxes;
    // Start at the opposite extremes so that the first region replaces both. low is inclusive and
    // high is one past the last cell.
    Vector3i low(INT32_MAX, INT32_MAX, INT32_MAX), high(INT32_MIN, INT32_MIN, INT32_MIN);
    for (const CompoundEntry& region : regions) {
        const Compound& r = region.value.As<Compound>();
        const Vector3i position = XyzCompound(r, "Position"), size = XyzCompound(r, "Size");
        Box box;
        // Pointers to the box's axes let one loop treat x, y and z alike.
        int* from[3] = {&box.from.x, &box.from.y, &box.from.z};
        int* extent[3] = {&box.size.x, &box.size.y, &box.size.z};
        const int p[3] = {position.x, position.y, position.z}, s[3] = {size.x, size.y, size.z};
        for (int axis = 0; axis < 3; ++axis) {
            // An axis of size 0 is refused, so a box holds at least one cell. A negative size
            // counts the position itself as a cell: position 10 and size -4 cover 7 to 10, so from
            // is 10 - 4 + 1 = 7.
            if (s[axis] == 0 || s[axis] < -kMaxModelSize || s[axis] > kMaxModelSize ||
                std::abs(p[axis]) > (1 << 24))
                throw FormatError("the region \"" + region.name + "\" has a size or position out of range");
            *extent[axis] = std::abs(s[axis]);
            *from[axis] = s[axis] < 0 ? p[axis] + s[axis] + 1 : p[axis];
        }
        low = {std::min(low.x, box.from.x), std::min(low.y, box.from.y), std::min(low.z, box.from.z)};
        high = {std::max(high.x, box.from.x + box.size.x), std::max(high.y, box.from.y + box.size.y),
                std::max(high.z, box.from.z + box.size.z)};
        boxes.push_back(box);
    }
    ForeignModel model;
    // The model spans all regions together, gaps between them included, so far-apart regions can
    // exceed the allowed size though each one is small.
    model.Allocate(high - low, "the schematic's enclosing size");
    size_t r = 0;
    for (const CompoundEntry& region : regions) {
        const Compound& c = region.value.As<Compound>();
        const Box& box = boxes[r++];
        // Region palettes are joined end to end, and first is where this one begins: after a
        // region with 3 entries, index 1 of the next becomes 4.
        const size_t first = model.palette.size();
        const List& palette = c.GetList("BlockStatePalette", TagType::Compound);
        if (palette.Empty()) throw FormatError("the region \"" + region.name + "\" has an empty palette");
        for (const Tag& entry : palette) model.palette.push_back(JavaPaletteEntry(entry.As<Compound>()));
        // The bits needed for the highest index, but at least two: 1 entry gives 2, 5 entries give
        // 3, 16 give 4 and 17 give 5. The check for an empty palette must come first, or Size() -
        // 1 would wrap around.
        const int bits = std::max(2, static_cast<int>(std::bit_width(palette.Size() - 1)));
        const LongArray& words = c.Get<LongArray>("BlockStates");
        const size_t volume = static_cast<size_t>(box.size.x) * box.size.y * box.size.z;
        // Rounds up to whole words: 100 cells of 5 bits are 500 bits, which need 8. An exact match
        // keeps every word index in the loop below within the array.
        if (words.size() != (volume * bits + 63) / 64)
            throw FormatError("the region \"" + region.name + "\" holds " + std::to_string(words.size()) +
                              " words of block states where its size needs " +
                              std::to_string((volume * bits + 63) / 64));
        const uint64_t mask = (uint64_t{1} << bits) - 1;
        size_t i = 0;
        // The packed cells run x fastest, then z, then y, and i counts them within this region
        // alone.
        for (int y = 0; y < box.size.y; ++y)
            for (int z = 0; z < box.size.z; ++z)
                for (int x = 0; x < box.size.x; ++x, ++i) {
                    // Cells are packed without padding and may straddle two words. With 5 bits,
                    // cell 12 starts at bit 60: four bits come from word 0 and the fifth from word
                    // 1, shifted left by 4.
                    const size_t bit = i * bits, word = bit / 64, offset = bit % 64;
                    uint64_t value = static_cast<uint64_t>(words[word]) >> offset;
                    // Reached only with an offset above 0, so the shift stays below 64, and only
                    // when the cell does reach into the next word.
                    if (offset + bits > 64) value |= static_cast<uint64_t>(words[word + 1]) << (64 - offset);
                    const int64_t index = static_cast<int64_t>(value & mask);
                    // Called for its check alone. The bit width can hold more than the palette
                    // has: 5 entries take 3 bits, so 5 to 7 must be refused before first is added,
                    // or they would land in another region's entries.
                    CheckedIndex(index, palette.Size(), "a block state");
                    // Subtracting low moves the enclosing box to the origin, so negative world
                    // positions still give cell positions from 0. Where regions overlap, the later
                    // one overwrites.
                    const Vector3i at = box.from - low + Vector3i(x, y, z);
                    model.cells[model.Index(at.x, at.y, at.z)] = static_cast<int32_t>(first + index);
                }
    }
    return model;
}

ForeignModel ReadMcstructure(std::span<const uint8_t> bytes) {
    const Document doc = Read(bytes, {.format = kBedrockEdition});
    if (doc.root.Get<Int>("format_version") != 1)
        throw FormatError("structure format version " + std::to_string(doc.root.Get<Int>("format_version")) +
                          " is not one this app reads (1)");
    ForeignModel model;
    model.Allocate(IntList3(doc.root, "size"), "the structure's size");
    const Compound& structure = doc.root.Get<Compound>("structure");
    const List& palette = structure.Get<Compound>("palette").Get<Compound>("default").GetList(
        "block_palette", TagType::Compound);
    for (const Tag& tag : palette) {
        const Compound& entry = tag.As<Compound>();
        ForeignBlock block{entry.Get<String>("name"), {}, std::nullopt};
        if (const Compound* states = entry.GetOptional<Compound>("states"))
            for (const CompoundEntry& s : *states) {
                // Numbers and flags become decimal text, so a Byte of 1 is kept as "1". A state of
                // another type keeps its name with an empty value.
                std::string value;
                if (const String* text = s.value.If<String>())
                    value = *text;
                else if (const Int* number = s.value.If<Int>())
                    value = std::to_string(*number);
                else if (const Byte* flag = s.value.If<Byte>())
                    value = std::to_string(*flag);
                block.states.emplace_back(s.name, value);
            }
        model.palette.push_back(std::move(block));
    }
    // Read after the palette and the size, since the cells are checked against both. Only the
    // first layer is used.
    const List& layers = structure.GetList("block_indices", TagType::List);
    if (layers.Empty()) throw FormatError("the structure has no block layer");
    const List& first = layers.Get<List>(0);
    // An empty list need not declare Int as its element type, so the type counts only when there
    // are elements.
    if (first.Size() != model.cells.size() || (first.ElementType() != TagType::Int && !first.Empty()))
        throw FormatError("the first block layer holds " + std::to_string(first.Size()) +
                          " cells where the size needs " + std::to_string(model.cells.size()));
    // Counts in file order, z fastest, while Index finds the place in the model's own order. In a
    // 2 by 3 by 4 structure, cell (1, 2, 3) is number (1 * 3 + 2) * 4 + 3 = 23.
    size_t i = 0;
    for (int x = 0; x < model.size.x; ++x)
        for (int y = 0; y < model.size.y; ++y)
            for (int z = 0; z < model.size.z; ++z, ++i)
                model.cells[model.Index(x, y, z)] =
                    CheckedIndex(first.Get<Int>(i), model.palette.size(), "the first block layer");
    return model;
}

}  // namespace importing
