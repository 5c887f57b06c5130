#pragma once
// The chunk columns of the Java world export as the game stores them (Java Edition 1.18 and later): per
// column its position, status "full", and one section for each 16 heights from the bottom up to the
// creation's top, each with a palette of block states (name and properties, as the structure export
// names them) and the cells' palette indices packed into 64-bit words, y, then z, then x. The lowest
// section holds the superflat ground the generator lays around the column; light is left for the game
// to work out.
#include <cstdint>
#include <vector>

#include "export/GameGrid.h"

namespace ExporterImporter {

// The chunk columns the creation touches, as [first, last] along each horizontal axis.
struct ChunkRange {
    int firstX = 0, lastX = 0, firstZ = 0, lastZ = 0;
};
ChunkRange CreationChunks(int size);

// The uncompressed NBT document of the column at chunk (x, z).
std::vector<uint8_t> EncodeJavaChunk(const GameGrid& grid, int chunkX, int chunkZ);

}  // namespace ExporterImporter
