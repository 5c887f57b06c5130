#pragma once
// The template world's level.dat: an 8-byte header (storage version and the length of the rest, both
// int32 little-endian) and then the world's settings as uncompressed little-endian NBT.
//
// The exporter stamps the time of export into bytes 502..505 without parsing the file, so the LastPlayed
// Long must start at byte 489 (tag type, name length, "LastPlayed", then the value at 502): every tag in
// front of it has a fixed size, and text of any length (the world's name, the flat layers) comes after.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace worldgen {

inline constexpr int32_t kStorageVersion = 10;
inline constexpr size_t kLastPlayedTagOffset = 489;
inline constexpr size_t kLastPlayedValueOffset = 502;

struct LevelSettings {
    std::string levelName = "Cubeharbor";
    int32_t spawnX = -17;
    int32_t spawnY = 68;
    int32_t spawnZ = 100;
    // The layers of the flat land the game generates around the stored chunks, bottom up.
    std::string flatWorldLayers;
};

// The flat land of the template: bedrock at -64, dirt up to 66, grass at 67, as the exporter lays its
// ground under a creation.
std::string FlatWorldLayersJson();

// Throws std::logic_error if the fixed part ever stops putting LastPlayed at kLastPlayedTagOffset.
std::vector<uint8_t> BuildLevelDat(const LevelSettings& settings);

}  // namespace worldgen
