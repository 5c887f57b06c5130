#pragma once
// Java Edition region files ("r.<x>.<z>.mca", the Anvil layout): 32 x 32 chunks, each an NBT document
// stored compressed in whole 4 KiB sectors. The file opens with a table of 1024 locations (a three-byte
// sector offset and a one-byte sector count, big-endian, chunk (x, z) at x + 32 z) and a table of 1024
// time stamps; a chunk's sectors start with its length (four bytes, the compression byte included) and
// its compression (1 gzip, 2 zlib, 3 none; 4 LZ4 where a server chose it; plus 128 when the game kept an
// oversized chunk in a file of its own, "c.<x>.<z>.mcc").
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/RandomAccess.h"

namespace formats::anvil {

inline constexpr int kRegionChunks = 32;  // per side
inline constexpr size_t kSectorSize = 4096;
inline constexpr size_t kHeaderSize = 2 * kSectorSize;
// A chunk's sector count is one byte: the game keeps anything longer in a file of its own.
inline constexpr size_t kMaxChunkSectors = 255;

// The region of a chunk coordinate (rounded down), and the chunk's place inside it.
constexpr int RegionOf(int chunk) {
    return chunk >= 0 ? chunk / kRegionChunks : -((-chunk + kRegionChunks - 1) / kRegionChunks);
}
constexpr int LocalOf(int chunk) {
    return chunk - RegionOf(chunk) * kRegionChunks;
}
std::string RegionFileName(int regionX, int regionZ);

// Collects the chunks of one region and lays out the file.
class RegionWriter {
  public:
    // The chunk at local (x, z), 0..31, as its uncompressed NBT document; it is stored gzip-compressed.
    // Throws FormatError for a place outside the region or a chunk that does not fit 255 sectors.
    void Put(int localX, int localZ, std::span<const uint8_t> nbt);
    bool Empty() const { return chunkCount_ == 0; }
    // The whole file: the two tables, then the chunks in place order, each padded to whole sectors.
    std::vector<uint8_t> Encode(uint32_t timestamp) const;

  private:
    std::array<std::vector<uint8_t>, kRegionChunks * kRegionChunks> chunks_;  // length, type, data
    size_t chunkCount_ = 0;
};

// Reads the chunks of one region file. The tables are checked when it opens: an entry that points into
// the tables, past the end of the file, or at sectors another entry holds is a FormatError naming the
// file and the chunk, as is a file too short to hold the tables. An empty file (the game leaves them) has
// no chunks.
class RegionReader {
  public:
    explicit RegionReader(const RandomAccess& file);

    bool HasChunk(int localX, int localZ) const { return Location(localX, localZ) != 0; }
    // The chunk's NBT document, decompressed; none for a chunk the file does not hold. Throws FormatError
    // for a chunk whose length does not fit its sectors, one stored outside the file (oversized), one in
    // a compression this reader does not take (LZ4) or in none it knows, or one that inflates past
    // maxSize.
    std::optional<std::vector<uint8_t>> ReadChunk(int localX, int localZ, size_t maxSize) const;

  private:
    uint32_t Location(int localX, int localZ) const;
    std::string Where(int localX, int localZ) const;

    const RandomAccess& file_;
    std::array<uint32_t, kRegionChunks * kRegionChunks> locations_{};
};

}  // namespace formats::anvil
