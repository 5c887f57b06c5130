#pragma once
// Keys and small records of one overworld chunk in the game's database: chunk x and z (int32
// little-endian), a tag byte, and for subchunks the subchunk index as a signed byte.
#include <cstdint>
#include <string>

namespace formats::worldstore {

enum class ChunkTag : uint8_t {
    Data3D = 43,          // height map and biomes
    Version = 44,         // the chunk's format version; without it the game generates the chunk anew
    SubChunkPrefix = 47,  // one per stored subchunk
    FinalizedState = 54,  // how far generation got
};

// Subchunk indices of the overworld since the world went down to height -64.
inline constexpr int kLowestSubChunk = -4;
inline constexpr int kHighestSubChunk = 19;
inline constexpr int kSubChunksPerColumn = kHighestSubChunk - kLowestSubChunk + 1;  // 24

// Written by the game from 1.18.30 on.
inline constexpr uint8_t kChunkVersion = 40;
// Fully generated: any other state makes the game run its generation passes over our blocks again.
inline constexpr int32_t kFinalizedGenerated = 2;
// Plains.
inline constexpr int32_t kDefaultBiome = 1;

std::string ChunkKey(int32_t x, int32_t z, ChunkTag tag);
std::string SubChunkKey(int32_t x, int32_t z, int8_t index);

std::string VersionValue();
std::string FinalizedStateValue();
// A zero height map (the game recomputes it) and one single-value biome section per subchunk.
std::string Data3DValue(int32_t biome = kDefaultBiome);

}  // namespace formats::worldstore
