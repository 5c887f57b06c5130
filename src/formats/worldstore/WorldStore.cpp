/*
 * Serves the C entry points from a table of open databases keyed by normalised folder path. Reads
 * and writes look up or open their world, build keys from chunk coordinates and pass values
 * through the subchunk codec; a write stays pending in its WorldDatabase until the world is
 * closed, and a discard drops it. The work on a world runs under one mutex, and an exception ends
 * as a false result with a message kept for the calling thread.
 */
#include "formats/worldstore/WorldStore.h"

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>

#include "formats/worldstore/ChunkKeys.h"
#include "formats/worldstore/SubChunkCodec.h"
#include "formats/worldstore/WorldDatabase.h"

namespace formats::worldstore {

namespace {

// One message per thread, so a failure elsewhere cannot replace the text before its caller reads
// it. A successful call does not clear it.
thread_local std::string lastError;

// The mutex guards the map and the databases in it: callers hold it until their database work is
// done, because WorldDatabase does no locking around its pending records.
struct Sessions {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<WorldDatabase>> open;
};

Sessions& TheSessions() {
    static Sessions sessions;
    return sessions;
}

// "…/db/" and "…/db" name one world.
std::string SessionKey(const char* path) {
    // The absolute path depends on the working directory at the time of the call. "/w/x/../db/"
    // normalises to "/w/db/", which has no filename, so the parent step yields "/w/db".
    std::filesystem::path normal = std::filesystem::absolute(path).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();
    return normal.string();
}

// The open session of the world, opening it when needed; nullptr when it cannot be opened.
WorldDatabase* Session(Sessions& sessions, const std::string& key, bool createIfMissing) {
    auto it = sessions.open.find(key);
    if (it != sessions.open.end()) return it->second.get();
    if (!createIfMissing && !std::filesystem::exists(key)) {
        lastError = "no world database at \"" + key + "\"";
        return nullptr;
    }
    // Constructed before the map is touched, so a failed open throws without leaving an empty
    // entry behind.
    auto database = std::make_unique<WorldDatabase>(key, createIfMissing);
    return sessions.open.emplace(key, std::move(database)).first->second.get();
}

// Tested on the full 32-bit value, before callers narrow it to int8_t: 260 would wrap to 4 and
// address a real subchunk.
bool InSubChunkRange(int32_t subchunk) {
    return subchunk >= kLowestSubChunk && subchunk <= kHighestSubChunk;
}

// Runs a store call, turning every failure into false and a LastError message.
template <class Call>
bool Guarded(Call&& call) {
    try {
        return call();
    } catch (const std::exception& error) {
        lastError = error.what();
    } catch (...) {
        // Exceptions not derived from std::exception must not cross the C boundary either.
        lastError = "unknown failure";
    }
    return false;
}

}  // namespace

std::string LastError() {
    return lastError;
}

}  // namespace formats::worldstore

using namespace formats::worldstore;

extern "C" bool leveldb_get_chunk(const char* path, int32_t x, int32_t z, int32_t subchunk,
                                  unsigned char* buffer) {
    return Guarded([&] {
        if (!path || !buffer) {
            lastError = "no folder path or no buffer";
            return false;
        }
        if (!InSubChunkRange(subchunk)) return false;
        Sessions& sessions = TheSessions();
        std::lock_guard lock(sessions.mutex);
        WorldDatabase* world = Session(sessions, SessionKey(path), false);
        if (!world) return false;
        const std::optional<std::string> value = world->Get(SubChunkKey(x, z, static_cast<int8_t>(subchunk)));
        if (!value) return false;
        DecodeSubChunk(*value, std::span<uint8_t, kSubChunkRecordSize>(buffer, kSubChunkRecordSize));
        return true;
    });
}

extern "C" bool leveldb_fill_chunk(const char* path, int32_t x, int32_t z, int32_t subchunk,
                                   const unsigned char* buffer) {
    return Guarded([&] {
        if (!path || !buffer) {
            lastError = "no folder path or no buffer";
            return false;
        }
        if (!InSubChunkRange(subchunk)) {
            lastError = "subchunk index " + std::to_string(subchunk) + " is outside -4..19";
            return false;
        }
        const auto index = static_cast<int8_t>(subchunk);
        // Encoded before the world is touched, so a bad record changes nothing.
        std::string value =
            EncodeSubChunk(std::span<const uint8_t, kSubChunkRecordSize>(buffer, kSubChunkRecordSize), index);
        Sessions& sessions = TheSessions();
        std::lock_guard lock(sessions.mutex);
        WorldDatabase* world = Session(sessions, SessionKey(path), true);
        // The version record marks a chunk that already has its own records. Get also sees pending
        // writes, so a second subchunk of a new chunk finds it and the three records are not put
        // again.
        if (!world->Get(ChunkKey(x, z, ChunkTag::Version))) {
            world->Put(ChunkKey(x, z, ChunkTag::Version), VersionValue());
            world->Put(ChunkKey(x, z, ChunkTag::FinalizedState), FinalizedStateValue());
            world->Put(ChunkKey(x, z, ChunkTag::Data3D), Data3DValue());
        }
        world->Put(SubChunkKey(x, z, index), std::move(value));
        return true;
    });
}

extern "C" bool leveldb_close_world(const char* path) {
    return Guarded([&] {
        if (!path) {
            lastError = "no folder path";
            return false;
        }
        Sessions& sessions = TheSessions();
        std::lock_guard lock(sessions.mutex);
        auto it = sessions.open.find(SessionKey(path));
        if (it == sessions.open.end()) return true;
        // Commit comes before the erase: if it throws, the session remains in the map with its
        // pending records and closing can be tried again.
        it->second->Commit();
        sessions.open.erase(it);
        return true;
    });
}

extern "C" void leveldb_discard_world(const char* path) {
    Guarded([&] {
        if (!path) return false;
        Sessions& sessions = TheSessions();
        std::lock_guard lock(sessions.mutex);
        // Destroying the database without Commit is what drops the pending records; a path with no
        // session erases nothing.
        sessions.open.erase(SessionKey(path));
        return true;
    });
}
