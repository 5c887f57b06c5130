#pragma once
// The template world's database: the chunks the Bedrock export writes into, already generated as the
// flat land the game makes around them (bedrock at -64, dirt up to 66, grass at 67), so that the
// creation stands on ground that runs on into the land the game generates, and every chunk it touches
// counts as generated.
#include <filesystem>

namespace worldgen {

// The export's placement window: chunk x -5..2, chunk z 7..14 (LevelDBEditor's kWindowChunkX and
// kWindowChunkZ, eight chunks along each).
inline constexpr int kFirstChunkX = -5;
inline constexpr int kFirstChunkZ = 7;
inline constexpr int kChunksPerSide = 8;
// Subchunks -4 (world height -64) up to 4 (heights 64..79, which holds the grass).
inline constexpr int kLowestGroundSubChunk = -4;
inline constexpr int kHighestGroundSubChunk = 4;
inline constexpr int kBedrockHeight = -64;
inline constexpr int kGrassHeight = 67;

// Writes the chunks through the world store into a new database at `dbFolder` and closes it. Throws
// std::runtime_error naming the store's complaint.
void WriteFlatTemplateDatabase(const std::filesystem::path& dbFolder);

}  // namespace worldgen
