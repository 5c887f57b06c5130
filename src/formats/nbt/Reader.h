#pragma once
// The NBT tree reader: a whole document into a Tag tree, for documents small enough to hold as one. It is
// a client of the stream reader (StreamReader.h), which decodes the wire and checks it: the same limits,
// the same FormatErrors with byte offsets. A large file read into records of one's own is better walked
// with the stream reader directly.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/Compression.h"
#include "formats/nbt/Format.h"
#include "formats/nbt/StreamReader.h"
#include "formats/nbt/Tag.h"

namespace formats::nbt {

// Reads the document (a named root compound) that fills `bytes`.
Document Read(std::span<const uint8_t> bytes, const ReadOptions& options = {});

// Reads one document at the front of `bytes` and says how many bytes it took; for formats that
// concatenate documents (the block palettes of Bedrock subchunks). options.allowTrailingBytes is implied.
struct PrefixRead {
    Document document;
    size_t size = 0;
};
PrefixRead ReadPrefix(std::span<const uint8_t> bytes, const ReadOptions& options = {});

// Undoes gzip or zlib compression when the first byte says so (see DetectCompression), then reads.
Document ReadCompressed(std::span<const uint8_t> bytes, const ReadOptions& options = {},
                        size_t maxDecompressedSize = kDefaultMaxDecompressedSize);

}  // namespace formats::nbt
