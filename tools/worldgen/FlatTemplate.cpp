/*
 * Builds one 16 x 16 x 16 record per ground level and stores it in all 64 chunks of the window,
 * since the flat land varies only with height. GroundAt picks the block for a world height,
 * GroundRecord lays the blocks out in store order, and the writer closes the database once every
 * level is in.
 */
#include "worldgen/FlatTemplate.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/worldstore/SubChunkRecord.h"
#include "formats/worldstore/WorldStore.h"

namespace worldgen {

namespace {

namespace ws = formats::worldstore;

constexpr uint8_t kBedrockID = 7;
constexpr uint8_t kDirtID = 3;
constexpr uint8_t kGrassID = 2;

// Anything under bedrock would also come out as dirt, but the lowest subchunk starts exactly at
// -64.
uint8_t GroundAt(int height) {
    if (height == kBedrockHeight) return kBedrockID;
    if (height < kGrassHeight) return kDirtID;
    if (height == kGrassHeight) return kGrassID;
    return 0;
}

// Every column of the subchunk alike; data values all 0, light left to the game.
std::vector<uint8_t> GroundRecord(int subchunk) {
    std::vector<uint8_t> record(ws::kSubChunkRecordSize, 0);
    record[0] = ws::kRecordVersion;
    // y runs fastest, then z, then x: cell (1, 2, 3) lies at 256 + 32 + 3 = 291 past the ids
    // offset.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 16; ++y)
                record[ws::kRecordIdsOffset + x * 256 + z * 16 + y] = GroundAt(subchunk * 16 + y);
    return record;
}

}  // namespace

void WriteFlatTemplateDatabase(const std::filesystem::path& dbFolder) {
    const std::string path = dbFolder.string();
    for (int subchunk = kLowestGroundSubChunk; subchunk <= kHighestGroundSubChunk; ++subchunk) {
        const std::vector<uint8_t> record = GroundRecord(subchunk);
        for (int x = kFirstChunkX; x < kFirstChunkX + kChunksPerSide; ++x)
            for (int z = kFirstChunkZ; z < kFirstChunkZ + kChunksPerSide; ++z)
                if (!leveldb_fill_chunk(path.c_str(), x, z, subchunk, record.data())) {
                    leveldb_discard_world(path.c_str());
                    throw std::runtime_error("the world store refused a ground subchunk: " + ws::LastError());
                }
    }
    // Closing can fail as well, so the template counts as written only after this succeeds.
    if (!leveldb_close_world(path.c_str()))
        throw std::runtime_error("the world store could not write the template: " + ws::LastError());
}

}  // namespace worldgen
