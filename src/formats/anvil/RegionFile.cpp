/*
 * Writes and reads region files, which hold up to 1024 chunks in 4 KiB sectors behind two header
 * tables. RegionWriter keeps each chunk in its stored form, header included, from Put on, so
 * Encode only has to place the chunks and fill the tables. RegionReader validates the location
 * table once in its constructor, and ReadChunk relies on that when it computes offsets. Both sides
 * find a chunk's table entry through SlotOf.
 */
#include "formats/anvil/RegionFile.h"

#include <algorithm>

#include "formats/Compression.h"
#include "formats/Errors.h"

namespace formats::anvil {

namespace {

// The first four are codes that exclude one another, while kExternal is a flag added to one of
// them: 130 is an external zlib chunk.
enum ChunkCompression : uint8_t { kGzip = 1, kZlib = 2, kUncompressed = 3, kLz4 = 4, kExternal = 128 };

constexpr size_t kChunkHeaderSize = 5;  // length, compression

// Chunk (3, 2) has slot 67. The range check matters because (32, 0) would otherwise share slot 32
// with (0, 1).
size_t SlotOf(int localX, int localZ) {
    if (localX < 0 || localX >= kRegionChunks || localZ < 0 || localZ >= kRegionChunks)
        throw FormatError("chunk (" + std::to_string(localX) + ", " + std::to_string(localZ) +
                          ") lies outside a region's 32 x 32 chunks");
    return static_cast<size_t>(localX + localZ * kRegionChunks);
}

void PutU32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

uint32_t GetU32(const uint8_t* at) {
    // Each byte is widened before its shift; as a plain int, a first byte of 128 or more would be
    // shifted into the sign bit.
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

// Rounds up: 4096 bytes take one sector, 4097 take two, and 0 take none, so absent chunks add
// nothing to the sum in Encode.
size_t SectorsFor(size_t bytes) {
    return (bytes + kSectorSize - 1) / kSectorSize;
}

}  // namespace

std::string RegionFileName(int regionX, int regionZ) {
    return "r." + std::to_string(regionX) + "." + std::to_string(regionZ) + ".mca";
}

void RegionWriter::Put(int localX, int localZ, std::span<const uint8_t> nbt) {
    const size_t slot = SlotOf(localX, localZ);
    const std::vector<uint8_t> compressed = FastZlibCompress(nbt);
    // Tested before the slot is touched, so a chunk that is too large leaves an earlier one in
    // place. Encode relies on this limit to fit the sector count into one byte.
    if (SectorsFor(kChunkHeaderSize + compressed.size()) > kMaxChunkSectors)
        throw FormatError("chunk (" + std::to_string(localX) + ", " + std::to_string(localZ) + ") takes " +
                          std::to_string(compressed.size()) +
                          " bytes compressed, more than a region file holds");
    std::vector<uint8_t>& stored = chunks_[slot];
    // A stored chunk has at least its five header bytes, so an empty vector means the slot is
    // free. Putting a chunk again replaces it without counting it twice.
    if (stored.empty()) ++chunkCount_;
    stored.assign(kChunkHeaderSize, 0);
    // The length covers the compression byte but not its own four bytes: 100 compressed bytes give
    // a length of 101 and 105 stored bytes.
    PutU32(stored.data(), static_cast<uint32_t>(compressed.size() + 1));
    stored[4] = kZlib;
    stored.insert(stored.end(), compressed.begin(), compressed.end());
}

std::vector<uint8_t> RegionWriter::Encode(uint32_t timestamp) const {
    size_t sectors = kHeaderSize / kSectorSize;
    for (const std::vector<uint8_t>& chunk : chunks_) sectors += SectorsFor(chunk.size());
    // Zero filling gives absent chunks their zero table entries and pads each chunk's last sector.
    // With no chunks at all the result is just the 8 KiB header.
    std::vector<uint8_t> out(sectors * kSectorSize, 0);
    size_t next = kHeaderSize / kSectorSize;
    for (size_t slot = 0; slot < chunks_.size(); ++slot) {
        const std::vector<uint8_t>& chunk = chunks_[slot];
        if (chunk.empty()) continue;
        const size_t count = SectorsFor(chunk.size());
        // The offset takes the upper three bytes and the count the lowest: a first chunk of 5000
        // bytes sits at sector 2 for 2 sectors, stored as 0x00000202.
        PutU32(&out[slot * 4], static_cast<uint32_t>(next << 8 | count));
        PutU32(&out[kSectorSize + slot * 4], timestamp);
        std::copy(chunk.begin(), chunk.end(), out.begin() + static_cast<std::ptrdiff_t>(next * kSectorSize));
        next += count;
    }
    return out;
}

// Keeps a reference to `file`, which must outlive the reader because ReadChunk reads from it
// later. For an empty file the locations stay zero, so every chunk is reported as absent.
RegionReader::RegionReader(const RandomAccess& file) : file_(file) {
    const uint64_t size = file.Size();
    if (size == 0) return;
    if (size < kHeaderSize)
        throw FormatError("region file " + file.Name() + " is " + std::to_string(size) +
                          " bytes long, too short for its 8 KiB header: the file is damaged");
    // Only the location table is read; the time stamps in the second sector are not used.
    std::vector<uint8_t> table = file.Read(0, kSectorSize);
    // A chunk's last sector may be cut short when the file was not padded; it still counts as the file's.
    const uint64_t fileSectors = (size + kSectorSize - 1) / kSectorSize;
    // Holds for each sector the slot that claimed it, or -1 while it is free.
    std::vector<int16_t> owner(static_cast<size_t>(fileSectors), -1);
    for (size_t slot = 0; slot < locations_.size(); ++slot) {
        const uint32_t location = GetU32(&table[slot * 4]);
        if (location == 0) continue;
        const int x = static_cast<int>(slot % kRegionChunks), z = static_cast<int>(slot / kRegionChunks);
        const uint32_t first = location >> 8, count = location & 0xFF;
        // Must come before the loop below, which indexes owner by sector. The sum cannot wrap,
        // since first has 24 bits and count has 8.
        if (first < kHeaderSize / kSectorSize || count == 0 || first + count > fileSectors)
            throw FormatError("region file " + file.Name() + ": the header places " + Where(x, z) +
                              " at sectors " + std::to_string(first) + " to " +
                              std::to_string(first + count) + " of a file of " + std::to_string(fileSectors) +
                              ": the header is damaged");
        for (uint32_t sector = first; sector < first + count; ++sector) {
            if (owner[sector] >= 0)
                throw FormatError("region file " + file.Name() + ": the header gives sector " +
                                  std::to_string(sector) + " to two chunks: the header is damaged");
            owner[sector] = static_cast<int16_t>(slot);
        }
        // Kept only once every check has passed, so a nonzero location lies within the file and
        // shares no sector.
        locations_[slot] = location;
    }
}

uint32_t RegionReader::Location(int localX, int localZ) const {
    return locations_[SlotOf(localX, localZ)];
}

std::string RegionReader::Where(int localX, int localZ) const {
    return "chunk (" + std::to_string(localX) + ", " + std::to_string(localZ) + ")";
}

std::optional<std::vector<uint8_t>> RegionReader::ReadChunk(int localX, int localZ, size_t maxSize) const {
    const uint32_t location = Location(localX, localZ);
    if (location == 0) return std::nullopt;
    const uint64_t start = uint64_t{location >> 8} * kSectorSize;
    // The constructor made sure that the first sector starts inside the file, so the subtraction
    // cannot wrap. The smaller value counts when the last sector is cut short: a chunk given 2
    // sectors with 5000 bytes left in the file has room for 5000, not 8192.
    const uint64_t room = std::min<uint64_t>(uint64_t{location & 0xFF} * kSectorSize, file_.Size() - start);
    const std::string where = "region file " + file_.Name() + ", " + Where(localX, localZ);
    if (room < kChunkHeaderSize) throw FormatError(where + ": its sectors end before its header");
    uint8_t header[kChunkHeaderSize];
    file_.ReadAt(start, header);
    const uint32_t length = GetU32(header);
    const uint8_t compression = header[4];
    // Tested ahead of the length, so an external chunk is reported as such whatever its length
    // field says.
    if (compression & kExternal)
        throw FormatError(where + " is an oversized chunk the game keeps in a file of its own (c." +
                          std::to_string(localX) + "." + std::to_string(localZ) +
                          ".mcc), which this app does not read");
    // A length of 0 is refused first, which keeps length - 1 from wrapping. With one full sector,
    // room is 4096 and the data may take up to 4091 bytes. This also bounds the read that follows
    // by the chunk's own sectors.
    if (length < 1 || length - 1 > room - kChunkHeaderSize)
        throw FormatError(where + " claims " + std::to_string(length) + " bytes, more than its " +
                          std::to_string(room) + " bytes of sectors: the file is damaged");
    const std::vector<uint8_t> data = file_.Read(start + kChunkHeaderSize, length - 1);
    try {
        switch (compression) {
            case kGzip:
                return GzipDecompress(data, maxSize);
            case kZlib:
                return ZlibDecompress(data, maxSize);
            case kUncompressed:
                // Nothing is inflated here, so the limit that the other two cases pass to the
                // decompressor is applied by hand.
                if (data.size() > maxSize)
                    throw FormatError("it is larger than " + std::to_string(maxSize) + " bytes");
                return data;
            case kLz4:
                throw FormatError(
                    "it is LZ4-compressed (a server's region-file-compression setting), which "
                    "this app does not read; save the world with the default compression");
            default:
                throw FormatError("it names compression " + std::to_string(compression) +
                                  ", which no game writes: the file is damaged");
        }
    } catch (const FormatError& error) {
        // Errors from the decompressors and from the cases above do not say which chunk failed;
        // the file and the place are added here.
        throw FormatError(where + ": " + error.what());
    }
}

}  // namespace formats::anvil
