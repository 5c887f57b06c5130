/*
 * Builds the byte strings that serve as a chunk's record keys and, for its small fixed records, as
 * values. PutI32 writes the coordinates, the finalized state and the biomes, so they share one
 * little-endian layout.
 */
#include "formats/worldstore/ChunkKeys.h"

namespace formats::worldstore {

namespace {

void PutI32(std::string& out, int32_t value) {
    // Unsigned, so a negative coordinate is shifted as plain two's complement bits: -2 becomes FE
    // FF FF FF.
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

constexpr size_t kHeightMapBytes = 256 * 2;

}  // namespace

std::string ChunkKey(int32_t x, int32_t z, ChunkTag tag) {
    std::string key;
    key.reserve(10);
    PutI32(key, x);
    PutI32(key, z);
    key.push_back(static_cast<char>(tag));
    return key;
}

std::string SubChunkKey(int32_t x, int32_t z, int8_t index) {
    std::string key = ChunkKey(x, z, ChunkTag::SubChunkPrefix);
    key.push_back(static_cast<char>(index));
    return key;
}

std::string VersionValue() {
    return std::string(1, static_cast<char>(kChunkVersion));
}

std::string FinalizedStateValue() {
    std::string value;
    PutI32(value, kFinalizedGenerated);
    return value;
}

// With 24 sections the value is 512 + 24 * (1 + 4) = 632 bytes.
std::string Data3DValue(int32_t biome) {
    std::string value(kHeightMapBytes, '\0');
    for (int section = 0; section < kSubChunksPerColumn; ++section) {
        value.push_back('\0');  // 0 bits per entry: one biome for the whole section, no index words
        PutI32(value, biome);
    }
    return value;
}

}  // namespace formats::worldstore
