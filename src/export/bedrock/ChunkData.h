#pragma once
// One 16 x 16 x 16 subchunk in the legacy numeric-id layout, as the Bedrock world export reads it from and
// writes it to the world store: the four byte fields concatenated are the store's 10241-byte record.
#include <array>
#include <cstdint>
#include <vector>

#include "formats/worldstore/SubChunkRecord.h"
#include "model/Block.h"

struct ChunkData {
    static constexpr size_t kCells = formats::worldstore::kSubChunkCells;
    static constexpr size_t kRecordSize = formats::worldstore::kSubChunkRecordSize;
    static constexpr uint8_t kVersion = formats::worldstore::kRecordVersion;

    uint8_t version = kVersion;
    std::array<uint8_t, kCells> blockIDs{};
    std::array<uint8_t, kCells / 2> blockData{};  // two cells a byte, the even cell in the low bits
    std::array<uint8_t, kCells> light{};
    // Working array: the creation block placed in each cell, if any. Not stored; the pointers are valid
    // while the list they were taken from is.
    std::array<const PositionBlock*, kCells> pbList{};

    // version, blockIDs, blockData, light.
    std::vector<uint8_t> ToRecord() const;
};
