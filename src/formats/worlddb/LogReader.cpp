/*
 * Walks a log file block by block, checks each record and hands whole entries to the callback. An
 * entry in one record is passed straight from the block; a divided one is gathered across records
 * and blocks first. Whether a divided entry is open decides which record types may come next.
 */
#include "formats/worlddb/LogReader.h"

#include <string>
#include <vector>

#include "formats/Errors.h"
#include "formats/worlddb/Crc32c.h"

namespace formats::worlddb {

namespace {

constexpr size_t kBlockSize = 32768;
constexpr size_t kHeaderSize = 7;  // checksum, length, type

enum RecordType : uint8_t { kZero = 0, kFull = 1, kFirst = 2, kMiddle = 3, kLast = 4 };

}  // namespace

void ReadLogEntries(const RandomAccess& file, const std::function<void(std::span<const uint8_t>)>& entry) {
    const uint64_t size = file.Size();
    const auto damaged = [&](uint64_t at, const std::string& why) {
        return FormatError("the database's " + file.Name() + " is damaged at byte " + std::to_string(at) +
                           ": " + why);
    };
    std::vector<uint8_t> block;
    std::vector<uint8_t> gathered;
    bool inEntry = false;
    // Records never cross a block boundary, so each block can be read and parsed alone. A
    // 40000-byte entry starting a block has a first piece of 32761 bytes (32768 less the header)
    // and a last piece of 7239 in the next.
    for (uint64_t blockStart = 0; blockStart < size; blockStart += kBlockSize) {
        block = file.Read(blockStart, static_cast<size_t>(std::min<uint64_t>(kBlockSize, size - blockStart)));
        const bool lastBlock = blockStart + kBlockSize >= size;
        size_t at = 0;
        // Fewer than seven bytes at a block's end cannot hold a header and are skipped as padding.
        while (block.size() - at >= kHeaderSize) {
            const uint8_t* header = block.data() + at;
            const uint32_t stored = uint32_t{header[0]} | uint32_t{header[1]} << 8 |
                                    uint32_t{header[2]} << 16 | uint32_t{header[3]} << 24;
            const size_t length = size_t{header[4]} | size_t{header[5]} << 8;
            const uint8_t type = header[6];
            if (type == kZero && length == 0) break;  // space the writer set aside and never used
            if (kHeaderSize + length > block.size() - at) {
                // Returning also drops any pieces gathered so far. In an earlier block the same
                // overrun cannot be an unfinished write, since more of the file follows.
                if (lastBlock) return;  // a write cut short
                throw damaged(blockStart + at, "a record runs past the end of its block");
            }
            const std::span<const uint8_t> data(header + kHeaderSize, length);
            // The checksum covers the type byte and then the data, but not the length, which is
            // why the length is checked against the block first.
            if (UnmaskCrc(stored) != Crc32c(std::span<const uint8_t>(&header[6], 1), data))
                throw damaged(blockStart + at, "a record's checksum does not match its bytes");
            at += kHeaderSize + length;
            switch (type) {
                case kFull:
                    if (inEntry) throw damaged(blockStart + at, "a whole record interrupts a divided one");
                    entry(data);
                    break;
                case kFirst:
                    if (inEntry) throw damaged(blockStart + at, "a divided record starts inside another");
                    // Copied, because the next block replaces the bytes that data points into.
                    gathered.assign(data.begin(), data.end());
                    inEntry = true;
                    break;
                case kMiddle:
                case kLast:
                    if (!inEntry)
                        throw damaged(blockStart + at, "a record's later piece comes without its first");
                    // Checked before appending, so a long run of middle pieces cannot make the
                    // buffer grow without limit.
                    if (gathered.size() + data.size() > kMaxLogEntrySize)
                        throw damaged(blockStart + at, "an entry grows past " +
                                                           std::to_string(kMaxLogEntrySize >> 20) + " MiB");
                    gathered.insert(gathered.end(), data.begin(), data.end());
                    if (type == kLast) {
                        // The callback gets a view of a buffer that is cleared right after, so it
                        // must copy what it wants to keep.
                        entry(gathered);
                        gathered.clear();
                        inEntry = false;
                    }
                    break;
                default:
                    throw damaged(blockStart + at, "a record of unknown type " + std::to_string(type));
            }
        }
    }
    // An entry whose last piece was never written is dropped with the rest of the unfinished write.
}

}  // namespace formats::worlddb
