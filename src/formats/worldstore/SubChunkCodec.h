#pragma once
// Conversion between the exchanged subchunk record (SubChunkRecord.h) and the value the game's database
// holds under a subchunk key. Written values are the paletted layout version 9 with one block storage
// and 1.12-era block states; read values may be any layout the game has written (0 to 9).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/nbt/Tag.h"
#include "formats/worldstore/SubChunkRecord.h"

namespace formats::worldstore {

using RecordView = std::span<const uint8_t, kSubChunkRecordSize>;
using RecordBuffer = std::span<uint8_t, kSubChunkRecordSize>;

// The database value of a record for the subchunk at `index`. Light is not stored (the game computes
// it). Throws FormatError for a block id that has no known state.
std::string EncodeSubChunk(RecordView record, int8_t index);

// Fills the whole record from a database value: version kRecordVersion, ids, data, zero light. The value
// is outside data: every length, count, bit width and palette index is checked, and anything malformed is
// a FormatError (the buffer's content is then unspecified). Stored states this store does not know read
// as air.
void DecodeSubChunk(std::string_view value, RecordBuffer record);

// A block as a subchunk's palette names it: "minecraft:planks" with its states.
struct StoredBlock {
    std::string name;
    nbt::Compound states;
};
// What a subchunk holds, as stored: its palette and each cell's index into it (cell order as the record's).
struct SubChunkBlocks {
    std::vector<StoredBlock> palette;
    std::array<uint16_t, kSubChunkCells> indices;
};
// Reads a database value of any layout, with the same checks as DecodeSubChunk. A paletted value gives
// its own palette; a legacy one the states this store writes for its (id, data) pairs (LegacyBlockStates.h),
// "legacy:<id>:<data>" for a pair it has none for; a subchunk stored empty is all air.
SubChunkBlocks ReadSubChunkBlocks(std::string_view value);

}  // namespace formats::worldstore
