#pragma once
// The native world store: reads and writes 16 x 16 x 16 subchunk records of a Bedrock world database.
// Callers exchange records in the layout of SubChunkRecord.h; the store keeps the game's own layout on
// disk (paletted subchunks with block states, plus the chunk records that make the game take a chunk as
// generated).
//
// A world is opened by the first call naming its database folder and stays open, with its writes held
// in memory, until leveldb_close_world: then all of them reach the database in one write batch and are
// compacted into table files, so that the folder is a complete world the moment the call returns.
// Reads see earlier writes of the same session. Calls are safe from any thread; one world is used by one
// process at a time (LevelDB locks the folder).
//
// The functions never throw. Both the folder path string and the buffer belong to the caller.
#include <stdint.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
#include <string>
extern "C" {
#endif

// True when the subchunk exists and its whole 10241-byte record has been written into `buffer`. False
// when it is absent, the world cannot be opened, or the stored value is malformed (nothing is then
// promised about the buffer's content).
bool leveldb_get_chunk(const char* path, int32_t x, int32_t z, int32_t subchunk, unsigned char* buffer);

// True when the 10241-byte record at `buffer` has been stored for the subchunk (with the chunk's own
// records if the chunk had none). False for a subchunk index outside -4..19, a block id the store has no
// state for, or a world that cannot be opened or created.
bool leveldb_fill_chunk(const char* path, int32_t x, int32_t z, int32_t subchunk,
                        const unsigned char* buffer);

// Writes the session's records, compacts and closes the world. True when everything was written (or the
// world was not open); false leaves the pending records in the still open session.
bool leveldb_close_world(const char* path);

// Closes the world, forgetting the records it has not written. For a session abandoned midway.
void leveldb_discard_world(const char* path);

#ifdef __cplusplus
}

namespace formats::worldstore {
// What made the latest failed call on this thread fail, for the caller's log.
std::string LastError();
}  // namespace formats::worldstore
#endif
