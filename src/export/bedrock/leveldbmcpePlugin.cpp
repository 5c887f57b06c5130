/*
 * Reads and writes subchunk records in the working copy's database and finally packs that copy
 * into an archive. Every store call names the world by the same path string. After the last record
 * is stored, the world is either closed and zipped or discarded.
 */
#include "export/bedrock/leveldbmcpePlugin.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "export/bedrock/WorldArchive.h"
#include "formats/Errors.h"
#include "formats/worldstore/SubChunkRecord.h"
#include "formats/worldstore/WorldStore.h"

std::filesystem::path leveldbmcpePlugin::WorkingCopyPath() {
    return engine::Paths::TemporaryCachePath() / "InfiniteWorld";
}

// The "db" folder inside WorkingCopyPath(), as a string with a trailing slash.
std::string leveldbmcpePlugin::DatabasePath() {
    return engine::Paths::TemporaryCachePath().string() + "/InfiniteWorld/db/";
}

std::optional<std::vector<uint8_t>> leveldbmcpePlugin::GetSubChunk(int32_t x, int32_t z,
                                                                   int32_t subchunk) const {
    // The store call receives only a pointer, so the buffer must already have the full record
    // size.
    std::vector<uint8_t> buffer(formats::worldstore::kSubChunkRecordSize);
    if (!leveldb_get_chunk(DatabasePath().c_str(), x, z, subchunk, buffer.data())) return std::nullopt;
    return buffer;
}

bool leveldbmcpePlugin::PutSubChunk(int32_t x, int32_t z, int32_t subchunk, std::span<const uint8_t> value) {
    // The store call is given no length, so a shorter value would be read past its end. A wrong
    // size is logged and refused before the store is touched.
    if (value.size() != formats::worldstore::kSubChunkRecordSize) {
        engine::Log::Error("World store: a subchunk record of " + std::to_string(value.size()) + " bytes");
        return false;
    }
    if (leveldb_fill_chunk(DatabasePath().c_str(), x, z, subchunk, value.data())) return true;
    engine::Log::Error("World store: cannot store subchunk " + std::to_string(subchunk) + " of chunk (" +
                       std::to_string(x) + ", " + std::to_string(z) +
                       "): " + formats::worldstore::LastError());
    return false;
}

std::optional<std::string> leveldbmcpePlugin::CompressMCWorld() {
    // Closing has to precede zipping, so that the archive is made from the finished database
    // files. A failed close throws, whereas a failed zip returns nothing.
    if (!leveldb_close_world(DatabasePath().c_str()))
        throw formats::IOError("cannot write the Bedrock world: " + formats::worldstore::LastError());
    return ExporterImporter::CompressionHandlerMCWorld(WorkingCopyPath().string() + "/", kArchiveName);
}

void leveldbmcpePlugin::DiscardWorld() {
    leveldb_discard_world(DatabasePath().c_str());
}
