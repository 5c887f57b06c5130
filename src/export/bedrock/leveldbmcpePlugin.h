#pragma once
// The Bedrock world export's door to the native world store (formats/worldstore): reads and writes
// subchunk records of the working copy's world database, and zips the working copy when the records are
// written. `x` and `z` are chunk coordinates, `subchunk` the subchunk index (height / 16).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"

class leveldbmcpePlugin : public engine::Component {
  public:
    // The archive's name: temporary cache folder + "/Cubeharbor.mcworld".
    static constexpr const char* kArchiveName = "Cubeharbor";

    // Temporary cache folder + "/InfiniteWorld".
    static std::filesystem::path WorkingCopyPath();
    // The working copy's database folder as the store is given it: temporary cache folder +
    // "/InfiniteWorld/db/".
    static std::string DatabasePath();

    // The 10241-byte record, or nothing when the store has none (or cannot read it).
    std::optional<std::vector<uint8_t>> GetSubChunk(int32_t x, int32_t z, int32_t subchunk) const;
    // True when the store took the record. A record of another length is refused (false).
    bool PutSubChunk(int32_t x, int32_t z, int32_t subchunk, std::span<const uint8_t> value);

    // Has the store write its records into the working copy's database and close it, then zips the
    // working copy. Returns the archive's path, or nothing when zipping failed (logged). Throws
    // formats::IOError when the store could not write the records: an archive without them would be a
    // world without the creation.
    std::optional<std::string> CompressMCWorld();

    // Closes the working copy's database, forgetting records not yet written. Before the working copy is
    // replaced, and when an export ends midway.
    void DiscardWorld();
};
