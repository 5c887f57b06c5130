#include "formats/worldstore/SubChunkCodec.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "formats/Errors.h"
#include "formats/nbt/Reader.h"
#include "formats/worldstore/LegacyBlockStates.h"

namespace formats::worldstore {

namespace {

constexpr uint8_t kPalettedVersion = 9;
constexpr size_t kLegacyMinimumSize = 1 + kSubChunkCells + kSubChunkCells / 2;  // version, ids, data
// A palette entry is a flat compound; anything nested deeper is not a block state.
constexpr int kPaletteEntryMaxDepth = 8;

[[noreturn]] void Malformed(const std::string& why) {
    throw FormatError("subchunk value: " + why);
}

// The widths the game reads; 0 means one palette entry for every cell and no index words.
bool IsKnownBitWidth(int bits) {
    return bits == 0 || bits == 1 || bits == 2 || bits == 3 || bits == 4 || bits == 5 || bits == 6 ||
           bits == 8 || bits == 16;
}

// The narrowest width the game reads that holds every palette index. Never 0: one entry still gets
// one bit per cell, the form every reader of these worlds takes.
int BitWidthFor(size_t paletteSize) {
    for (int bits : {1, 2, 3, 4, 5, 6, 8})
        if ((size_t{1} << bits) >= paletteSize) return bits;
    return 16;
}

// Indices never straddle two words; for widths 3, 5 and 6 the top bits of each word stay unused.
size_t CellsPerWord(int bits) {
    return 32 / static_cast<size_t>(bits);
}
size_t WordCount(int bits) {
    return (kSubChunkCells + CellsPerWord(bits) - 1) / CellsPerWord(bits);
}

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads a value front to back; every read first checks that the bytes are there.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    size_t Remaining() const { return bytes_.size() - offset_; }
    uint8_t U8(const char* what) {
        Need(1, what);
        return static_cast<uint8_t>(bytes_[offset_++]);
    }
    uint32_t U32(const char* what) {
        Need(4, what);
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value |= uint32_t{static_cast<uint8_t>(bytes_[offset_ + i])} << (8 * i);
        offset_ += 4;
        return value;
    }
    const uint8_t* Take(size_t count, const char* what) {
        Need(count, what);
        const uint8_t* start = reinterpret_cast<const uint8_t*>(bytes_.data()) + offset_;
        offset_ += count;
        return start;
    }
    std::span<const uint8_t> Rest() const {
        return {reinterpret_cast<const uint8_t*>(bytes_.data()) + offset_, Remaining()};
    }
    void Skip(size_t count) { Take(count, "more bytes"); }

  private:
    void Need(size_t count, const char* what) {
        if (Remaining() < count)
            Malformed("ends after " + std::to_string(bytes_.size()) + " bytes where " + what +
                      " was expected");
    }
    std::string_view bytes_;
    size_t offset_ = 0;
};

// One palette entry: a little-endian compound with the block's name and states.
StoredBlock ReadPaletteEntry(ByteReader& reader) {
    nbt::PrefixRead entry = nbt::ReadPrefix(
        reader.Rest(),
        {.format = nbt::kBedrockEdition, .maxDepth = kPaletteEntryMaxDepth, .allowTrailingBytes = true});
    reader.Skip(entry.size);
    const nbt::Compound& root = entry.document.root;
    StoredBlock block{root.Get<nbt::String>("name"), {}};
    if (const nbt::Compound* states = root.GetOptional<nbt::Compound>("states")) block.states = *states;
    return block;
}

void SetCell(RecordBuffer record, size_t cell, LegacyId block) {
    record[kRecordIdsOffset + cell] = block.id;
    uint8_t& pair = record[kRecordDataOffset + cell / 2];
    const int shift = (cell & 1) * 4;
    pair = static_cast<uint8_t>((pair & ~(0x0F << shift)) | ((block.data & 0x0F) << shift));
}

// One block storage: header, index words, palette.
void ReadStorage(ByteReader& reader, SubChunkBlocks& blocks) {
    const uint8_t header = reader.U8("a block storage header");
    if (header & 1) Malformed("its block storage uses network ids, which a saved world never holds");
    const int bits = header >> 1;
    if (!IsKnownBitWidth(bits)) Malformed("a block storage of " + std::to_string(bits) + " bits per block");
    const size_t words = bits == 0 ? 0 : WordCount(bits);
    const uint8_t* indexBytes = reader.Take(words * 4, "the block indices");
    const uint32_t paletteSize = reader.U32("the palette size");
    // Checked before anything is allocated for it: a subchunk never has more states than cells.
    if (paletteSize < 1 || paletteSize > kSubChunkCells)
        Malformed("a palette of " + std::to_string(paletteSize) + " entries");
    blocks.palette.reserve(paletteSize);
    for (uint32_t i = 0; i < paletteSize; ++i) blocks.palette.push_back(ReadPaletteEntry(reader));

    if (bits == 0) {
        blocks.indices.fill(0);
        return;
    }
    const size_t perWord = CellsPerWord(bits);
    const uint32_t mask = (uint32_t{1} << bits) - 1;
    for (size_t cell = 0; cell < kSubChunkCells; ++cell) {
        const size_t word = cell / perWord;
        uint32_t value = 0;
        std::memcpy(&value, indexBytes + word * 4, 4);  // little-endian on every machine we build for
        const uint32_t index = (value >> ((cell % perWord) * bits)) & mask;
        if (index >= paletteSize)
            Malformed("cell " + std::to_string(cell) + " names palette entry " + std::to_string(index) +
                      " of " + std::to_string(paletteSize));
        blocks.indices[cell] = static_cast<uint16_t>(index);
    }
}

bool IsLegacyLayout(uint8_t version) {
    return version == 0 || (version >= 2 && version <= 7);
}

void CheckLegacySize(std::string_view value) {
    if (value.size() < kLegacyMinimumSize)
        Malformed("a legacy subchunk of " + std::to_string(value.size()) + " bytes, fewer than " +
                  std::to_string(kLegacyMinimumSize));
}

// The first block storage of a paletted value (versions 1, 8 and 9), after its version byte; none for a
// subchunk stored with no storage at all (an empty one). A second storage holds the water that fills
// waterlogged blocks, which is not a block of its own.
std::optional<SubChunkBlocks> ReadPaletted(ByteReader& reader, uint8_t version) {
    size_t storages = 1;
    if (version == 8 || version == 9) {
        storages = reader.U8("the storage count");
        if (version == 9) reader.U8("the subchunk index");
    } else if (version != 1) {
        Malformed("unknown subchunk version " + std::to_string(version));
    }
    if (storages == 0) return std::nullopt;
    SubChunkBlocks blocks;
    ReadStorage(reader, blocks);
    return blocks;
}

}  // namespace

std::string EncodeSubChunk(RecordView record, int8_t index) {
    // Per call: (id << 4 | data) -> palette position, and table entry -> palette position, so that data
    // values sharing one state (magma's data 1 and 0) share one entry.
    std::array<int16_t, 256 * 16> paletteOfKey;
    paletteOfKey.fill(-1);
    std::vector<int16_t> paletteOfState(BlockStateCount(), -1);
    std::vector<const BlockState*> palette;
    std::array<uint16_t, kSubChunkCells> indices;
    const uint8_t* ids = record.data() + kRecordIdsOffset;
    const uint8_t* data = record.data() + kRecordDataOffset;
    for (size_t cell = 0; cell < kSubChunkCells; ++cell) {
        const uint8_t id = ids[cell];
        const uint8_t nibble = RecordNibble(data, cell);
        int16_t& position = paletteOfKey[id << 4 | nibble];
        if (position < 0) {
            const BlockState* state = FindBlockState(id, nibble);
            if (!state)
                throw FormatError("block id " + std::to_string(id) + " (data " + std::to_string(nibble) +
                                  ") has no block state this world store can write");
            int16_t& statePosition = paletteOfState[state->tableIndex];
            if (statePosition < 0) {
                statePosition = static_cast<int16_t>(palette.size());
                palette.push_back(state);
            }
            position = statePosition;
        }
        indices[cell] = static_cast<uint16_t>(position);
    }

    const int bits = BitWidthFor(palette.size());
    const size_t perWord = CellsPerWord(bits);
    std::vector<uint32_t> words(WordCount(bits), 0);
    for (size_t cell = 0; cell < kSubChunkCells; ++cell)
        words[cell / perWord] |= uint32_t{indices[cell]} << ((cell % perWord) * bits);

    std::string out;
    size_t paletteBytes = 0;
    for (const BlockState* state : palette) paletteBytes += state->paletteEntry.size();
    out.reserve(3 + 1 + words.size() * 4 + 4 + paletteBytes);
    out.push_back(static_cast<char>(kPalettedVersion));
    out.push_back(1);  // one block storage; a second would hold water inside blocks
    out.push_back(static_cast<char>(index));
    out.push_back(static_cast<char>(bits << 1));  // low bit 0: palette of stored states
    for (uint32_t word : words) PutU32(out, word);
    PutU32(out, static_cast<uint32_t>(palette.size()));
    for (const BlockState* state : palette)
        out.append(reinterpret_cast<const char*>(state->paletteEntry.data()), state->paletteEntry.size());
    return out;
}

void DecodeSubChunk(std::string_view value, RecordBuffer record) {
    std::fill(record.begin(), record.end(), 0);
    ByteReader reader(value);
    const uint8_t version = reader.U8("the version byte");
    record[0] = kRecordVersion;
    if (IsLegacyLayout(version)) {
        // The legacy layout itself (light, when present, is not kept: the game recomputes it).
        CheckLegacySize(value);
        std::memcpy(record.data() + kRecordIdsOffset, value.data() + 1, kLegacyMinimumSize - 1);
        return;
    }
    const std::optional<SubChunkBlocks> blocks = ReadPaletted(reader, version);
    if (!blocks) return;
    std::vector<LegacyId> ids;
    ids.reserve(blocks->palette.size());
    for (const StoredBlock& block : blocks->palette)
        ids.push_back(FindLegacyId(block.name, block.states).value_or(LegacyId{}));  // unknown: air
    for (size_t cell = 0; cell < kSubChunkCells; ++cell) SetCell(record, cell, ids[blocks->indices[cell]]);
}

SubChunkBlocks ReadSubChunkBlocks(std::string_view value) {
    ByteReader reader(value);
    const uint8_t version = reader.U8("the version byte");
    if (!IsLegacyLayout(version)) {
        std::optional<SubChunkBlocks> blocks = ReadPaletted(reader, version);
        if (blocks) return std::move(*blocks);
        SubChunkBlocks air;
        air.palette.push_back({"minecraft:air", {}});
        air.indices.fill(0);
        return air;
    }
    CheckLegacySize(value);
    SubChunkBlocks blocks;
    const uint8_t* ids = reinterpret_cast<const uint8_t*>(value.data()) + 1;
    const uint8_t* data = ids + kSubChunkCells;
    std::array<int16_t, 256 * 16> paletteOf;
    paletteOf.fill(-1);
    for (size_t cell = 0; cell < kSubChunkCells; ++cell) {
        const uint8_t id = ids[cell], nibble = RecordNibble(data, cell);
        int16_t& position = paletteOf[id << 4 | nibble];
        if (position < 0) {
            position = static_cast<int16_t>(blocks.palette.size());
            if (const BlockState* state = FindBlockState(id, nibble))
                blocks.palette.push_back({state->name, state->states});
            else
                blocks.palette.push_back({"legacy:" + std::to_string(id) + ":" + std::to_string(nibble), {}});
        }
        blocks.indices[cell] = static_cast<uint16_t>(position);
    }
    return blocks;
}

}  // namespace formats::worldstore
