/*
 * Looks up a user key in one sorted table file. The constructor checks the footer and keeps the
 * index block in memory; Get searches the index for the one data block that could hold the key,
 * loads it, and searches that the same way. The last data block stays cached, so nearby lookups
 * skip the read and decompression. Get changes that cache, so calls on one reader must not
 * overlap.
 */
#include "formats/worlddb/TableReader.h"

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/worlddb/Crc32c.h"
#include "formats/worlddb/Decoding.h"

namespace formats::worlddb {

namespace {

constexpr size_t kFooterSize = 48;
constexpr uint64_t kTableMagic = 0xdb4775248b80fb57ull;
constexpr size_t kTrailerSize = 5;  // compression, checksum

enum BlockCompression : uint8_t { kPlain = 0, kSnappy = 1, kZlib = 2, kRawDeflate = 4 };

struct Handle {
    uint64_t offset = 0;
    uint64_t size = 0;
};

Handle ReadHandle(Decoder& in) {
    Handle handle;
    handle.offset = in.Varint64("a block's offset");
    handle.size = in.Varint64("a block's size");
    return handle;
}

}  // namespace

TableReader::TableReader(std::unique_ptr<RandomAccess> file) : file_(std::move(file)) {
    try {
        if (file_->Size() < kFooterSize)
            throw FormatError("the file is " + std::to_string(file_->Size()) +
                              " bytes, too short for a table");
        const std::vector<uint8_t> footer = file_->Read(file_->Size() - kFooterSize, kFooterSize);
        Decoder in(footer);
        // The result is dropped, but the read is needed: varints have no fixed length, so the
        // index handle can only be found by reading past this one.
        ReadHandle(in);  // the meta index: filters, which a lookup can do without
        const Handle index = ReadHandle(in);
        // The magic number sits in the footer's last eight bytes, whatever length the two handles
        // take.
        Decoder magic(std::span<const uint8_t>(footer).subspan(kFooterSize - 8));
        if (magic.Fixed64("the table's magic number") != kTableMagic)
            throw FormatError("it does not end in a table's magic number");
        index_ = ReadBlock(index.offset, index.size);
    } catch (const FormatError& error) {
        throw FormatError("the database's table " + file_->Name() + " is damaged: " + error.what());
    }
}

TableReader::Block TableReader::ReadBlock(uint64_t offset, uint64_t size) const {
    // The order matters: offset is known to lie within the file before it is subtracted from the
    // file's size, so the difference cannot wrap.
    if (size > kMaxBlockSize || offset > file_->Size() || size + kTrailerSize > file_->Size() - offset)
        throw FormatError("a block of " + std::to_string(size) + " bytes at " + std::to_string(offset) +
                          " lies outside the file");
    const std::vector<uint8_t> stored = file_->Read(offset, static_cast<size_t>(size + kTrailerSize));
    const std::span<const uint8_t> data(stored.data(), static_cast<size_t>(size));
    const uint8_t compression = stored[size];
    Decoder trailer(std::span<const uint8_t>(stored).subspan(static_cast<size_t>(size) + 1));
    // The stored bytes are the data, one compression byte, then the checksum. The checksum covers
    // the data as stored, still compressed, followed by the compression byte, so damage is caught
    // before anything is decompressed.
    if (UnmaskCrc(trailer.Fixed32("a block's checksum")) != Crc32c(data, std::span(&stored[size], 1)))
        throw FormatError("a block's checksum does not match its bytes");
    Block block;
    switch (compression) {
        case kPlain:
            block.contents.assign(data.begin(), data.end());
            break;
        case kZlib:
            block.contents = ZlibDecompress(data, kMaxBlockSize);
            break;
        case kRawDeflate:
            block.contents = DeflateDecompress(data, kMaxBlockSize);
            break;
        case kSnappy:
            throw FormatError(
                "its blocks are Snappy-compressed (plain LevelDB's default), which no game writes "
                "and this app does not read");
        default:
            throw FormatError("a block names compression " + std::to_string(compression) +
                              ", which no game writes");
    }
    if (block.contents.size() < 4) throw FormatError("a block too short for its restart count");
    Decoder tail(std::span<const uint8_t>(block.contents).subspan(block.contents.size() - 4));
    const uint32_t restartCount = tail.Fixed32("a block's restart count");
    const size_t restartBytes = (block.contents.size() - 4) / 4;
    // Seek subtracts one from the number of restart points, so zero must be refused here. The
    // upper limit keeps the subtraction below from wrapping.
    if (restartCount == 0 || restartCount > restartBytes)
        throw FormatError("a block claims " + std::to_string(restartCount) + " restart points");
    // From the end backwards: the count, the restart array, then the entries. With 100 bytes and 2
    // restart points, the entries end at 100 - 4 - 8 = 88.
    const size_t entriesEnd = block.contents.size() - 4 - size_t{restartCount} * 4;
    // A view into contents, valid only while that buffer is.
    block.entries = std::span<const uint8_t>(block.contents).first(entriesEnd);
    Decoder restarts(std::span<const uint8_t>(block.contents).subspan(entriesEnd));
    block.restarts.reserve(restartCount);
    for (uint32_t i = 0; i < restartCount; ++i) {
        const uint32_t at = restarts.Fixed32("a restart point");
        // Seek's binary search needs the points in ascending order. A point equal to entriesEnd is
        // let through, as in a block without entries, and Seek checks for it before reading a key
        // there.
        if (at > entriesEnd || (i > 0 && at < block.restarts.back()))
            throw FormatError("a restart point lies outside its block's entries");
        block.restarts.push_back(at);
    }
    return block;
}

// Finds the first entry whose key is at or after the target, or nothing when all keys sort before
// it. The key is returned as a copy because it is pieced together; the value is a view into the
// block.
std::optional<std::pair<std::string, std::span<const uint8_t>>> TableReader::Seek(
    const Block& block, std::string_view target) const {
    // Each restart point begins an entry that shares nothing with the one before it: find the last one
    // whose key is before the target, then walk on from there.
    const auto keyAtRestart = [&](size_t restart) {
        Decoder in(block.entries.subspan(block.restarts[restart]));
        if (in.Varint32("an entry's shared length") != 0)
            throw FormatError("an entry at a restart point shares bytes with the one before it");
        const uint32_t own = in.Varint32("an entry's key length");
        in.Varint32("an entry's value length");
        return std::string(AsText(in.Bytes(own, "an entry's key")));
    };
    size_t low = 0, high = block.restarts.size() - 1;
    while (low < high) {
        // Rounded up so that low = middle always moves forward: with low 0 and high 1, rounding
        // down would pick 0 again and never end. It also keeps middle at 1 or more, so middle - 1
        // cannot wrap.
        const size_t middle = (low + high + 1) / 2;
        if (block.restarts[middle] < block.entries.size() &&
            CompareInternalKeys(keyAtRestart(middle), target) < 0)
            low = middle;
        else
            high = middle - 1;
    }
    Decoder in(block.entries.subspan(block.restarts[low]));
    std::string key;
    while (!in.Done()) {
        const uint32_t shared = in.Varint32("an entry's shared length");
        const uint32_t own = in.Varint32("an entry's key length");
        const uint32_t valueLength = in.Varint32("an entry's value length");
        if (shared > key.size()) throw FormatError("an entry shares more bytes than the key before it has");
        // Keys are stored without the prefix they share with the one before: after "abcd", shared
        // 2 and own bytes "xy" give "abxy". This is why the walk must start at a restart point,
        // where nothing is shared.
        key.resize(shared);
        key.append(AsText(in.Bytes(own, "an entry's key")));
        const std::span<const uint8_t> value = in.Bytes(valueLength, "an entry's value");
        if (CompareInternalKeys(key, target) >= 0) return std::make_pair(key, value);
    }
    return std::nullopt;
}

std::optional<Found> TableReader::Get(std::string_view user) {
    try {
        const std::string target = SeekKey(user);
        // An index key is no lower than any key in its block, so the first one at or after the
        // target names the only block that can hold it. Finding none means the user key lies past
        // the table's end.
        const auto pointer = Seek(index_, target);
        if (!pointer) return std::nullopt;
        Decoder in(pointer->second);
        const Handle handle = ReadHandle(in);
        if (handle.offset != cachedOffset_) {
            cached_ = ReadBlock(handle.offset, handle.size);
            // Set only after ReadBlock has succeeded, so the offset never names a block that
            // failed to load.
            cachedOffset_ = handle.offset;
        }
        const auto entry = Seek(cached_, target);
        if (!entry) return std::nullopt;
        const ParsedKey key = ParseInternalKey(entry->first);
        // Seek stops at the next key in order, which belongs to another user key when this one is
        // not in the table.
        if (key.user != user) return std::nullopt;
        // A deletion returns a Found without a value, unlike the nullopt for a key that is not
        // here, so the caller can tell the two apart.
        Found found{key.sequence, std::nullopt};
        if (key.kind == EntryKind::Value) found.value = std::string(AsText(entry->second));
        return found;
    } catch (const FormatError& error) {
        // ReadBlock refuses this offset as outside the file, so it can stand for an empty cache;
        // the next Get reads its block afresh.
        cachedOffset_ = UINT64_MAX;
        throw FormatError("the database's table " + file_->Name() + " is damaged: " + error.what());
    }
}

}  // namespace formats::worlddb
