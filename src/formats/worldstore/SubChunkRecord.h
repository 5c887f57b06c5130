#pragma once
// The subchunk record the world store exchanges with its callers: one 16 x 16 x 16 subchunk in the oldest
// numeric-id layout, a version byte, 4096 block ids, 4096 data nibbles (two cells a byte, the even cell in
// the low bits) and 4096 light bytes. Cell i is x * 256 + z * 16 + y, the same order the paletted layout
// on disk uses.
#include <cstddef>
#include <cstdint>

namespace formats::worldstore {

inline constexpr size_t kSubChunkCells = 4096;
inline constexpr size_t kRecordIdsOffset = 1;
inline constexpr size_t kRecordDataOffset = kRecordIdsOffset + kSubChunkCells;        // 4097
inline constexpr size_t kRecordLightOffset = kRecordDataOffset + kSubChunkCells / 2;  // 6145
inline constexpr size_t kSubChunkRecordSize = kRecordLightOffset + kSubChunkCells;    // 10241
// The layout version a record carries: the legacy layout the record is in, whatever the disk holds.
inline constexpr uint8_t kRecordVersion = 4;

// The data nibble of cell i in a record's data bytes.
inline uint8_t RecordNibble(const uint8_t* data, size_t cell) {
    return static_cast<uint8_t>((data[cell / 2] >> ((cell & 1) * 4)) & 0x0F);
}

}  // namespace formats::worldstore
