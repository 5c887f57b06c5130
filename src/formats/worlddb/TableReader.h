#pragma once
// One LevelDB table file (".ldb", ".sst"): sorted internal keys in data blocks, an index block that
// points at them, and a footer that points at the index. Blocks may be stored plain or compressed the way
// the game's LevelDB compresses them (zlib, or a bare deflate stream); each carries a checksum, and every
// offset, length, count and key is checked before it is used: damage is a FormatError naming the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/RandomAccess.h"
#include "formats/worlddb/InternalKey.h"

namespace formats::worlddb {

// A block inflates to at most this much.
inline constexpr size_t kMaxBlockSize = size_t{16} << 20;

// The newest write of a key that a table or the log holds.
struct Found {
    uint64_t sequence = 0;
    std::optional<std::string> value;  // none: the key was deleted
};

class TableReader {
  public:
    // Reads the footer and the index block. Takes ownership of the file.
    explicit TableReader(std::unique_ptr<RandomAccess> file);

    // The newest write of `user` in this table.
    std::optional<Found> Get(std::string_view user);

  private:
    struct Block {
        std::vector<uint8_t> contents;
        std::span<const uint8_t> entries;  // the bytes before the restart array
        std::vector<uint32_t> restarts;
    };
    Block ReadBlock(uint64_t offset, uint64_t size) const;
    // The first entry of `block` whose key is not before `target`: key and value, or none.
    std::optional<std::pair<std::string, std::span<const uint8_t>>> Seek(const Block& block,
                                                                         std::string_view target) const;

    std::unique_ptr<RandomAccess> file_;
    Block index_;
    // The data block read last, which the next lookup of a near key often needs again.
    uint64_t cachedOffset_ = UINT64_MAX;
    Block cached_;
};

}  // namespace formats::worlddb
