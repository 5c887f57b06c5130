#pragma once
// The strict NBT reader. Outside data is hostile until proven otherwise: every length is checked against
// the bytes that remain before anything is allocated, nesting is bounded, and every problem is a
// FormatError naming what was wrong and the byte offset where it was found.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/Compression.h"
#include "formats/nbt/Format.h"
#include "formats/nbt/Tag.h"

namespace formats::nbt {

// Java Edition's own limit on compound and list nesting.
inline constexpr int kDefaultMaxDepth = 512;

struct ReadOptions {
    Format format = kJavaEdition;
    int maxDepth = kDefaultMaxDepth;
    // A file holds one document; bytes after it mean the file is not what it claims to be, unless the
    // caller reads a format that appends something on purpose.
    bool allowTrailingBytes = false;
};

// Reads the document (a named root compound) that fills `bytes`.
Document Read(std::span<const uint8_t> bytes, const ReadOptions& options = {});

// Reads one document at the front of `bytes` and says how many bytes it took; for formats that
// concatenate documents (the block palettes of Bedrock subchunks).
struct PrefixRead {
    Document document;
    size_t size = 0;
};
PrefixRead ReadPrefix(std::span<const uint8_t> bytes, const ReadOptions& options = {});

// Undoes gzip or zlib compression when the first byte says so (see DetectCompression), then reads.
Document ReadCompressed(std::span<const uint8_t> bytes, const ReadOptions& options = {},
                        size_t maxDecompressedSize = kDefaultMaxDecompressedSize);

}  // namespace formats::nbt
