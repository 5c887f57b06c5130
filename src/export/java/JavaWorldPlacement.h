#pragma once
// Where the Java world export puts a creation: on the superflat ground the world's generator lays
// (bedrock at -64, dirt, grass at -61), its lowest layer at -60, centred on x = z = 0 in the game's
// orientation (GameGrid.h); the player spawns a few blocks south of it, facing north towards it.
#include "export/GameGrid.h"
#include "model/Vector3i.h"

namespace ExporterImporter {

inline constexpr int kJavaWorldBottom = -64;        // the lowest height a Java Edition world has
inline constexpr int kJavaWorldSections = 24;       // of 16 heights each, from the bottom
inline constexpr int kJavaGroundTop = -61;          // the grass layer
inline constexpr int kJavaSpawnDistance = 4;        // blocks between the creation and the spawn
inline constexpr float kJavaSpawnAngleNorth = 180;  // the player looks north, at the creation

// The world block of a cell of a build cube of edge `size`.
constexpr Vector3i JavaWorldPosition(const Vector3i& cell, int size) {
    const Vector3i game = ToGamePosition(cell, size);
    const int half = size / 2;
    return {game.x - half, game.y + kJavaGroundTop + 1, game.z - half};
}

constexpr Vector3i JavaWorldSpawn(int size) {
    return {0, kJavaGroundTop + 1, size - size / 2 - 1 + kJavaSpawnDistance};
}

}  // namespace ExporterImporter
