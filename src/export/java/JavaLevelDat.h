#pragma once
// The "level.dat" of the Java Edition world export: gzip-compressed big-endian NBT whose root holds
// "Data", the world's settings as the game keeps them in Java Edition 1.21.4 (kJavaDataVersion): its
// name, creative mode with commands allowed, the world spawn, noon, and a superflat overworld of
// bedrock, two dirt and a grass layer over the lowest height (-64), with the usual nether and end. The
// game upgrades the file itself when a newer release opens it, as it does every older world.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Vector3i.h"

namespace ExporterImporter {

struct JavaLevelSettings {
    std::string levelName;
    Vector3i spawn;           // a block position: where the player stands
    float spawnAngle = 0.0f;  // the way the player faces, in degrees (0 south, 180 north)
    int64_t lastPlayedMilliseconds = 0;
    int64_t seed = 0;
};

std::vector<uint8_t> EncodeJavaLevelDat(const JavaLevelSettings& settings);

}  // namespace ExporterImporter
