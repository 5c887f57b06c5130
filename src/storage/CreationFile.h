#pragma once
// The creation file "Data.brixmold": a big-endian (Java Edition) NBT document, gzip-compressed as a whole,
// whose root compound (empty name) holds, in this order:
//   "Version"  String            the app's version when saved (not read back)
//   "blocks"   List of Compound  only with at least one block: "pos" (List of 3 Int), "colorIndex" (Int)
//   "palette"  List of String    every ColorCode name in value order; colorIndex values index into it
//   "size"     List of 3 Int     the build volume
//   "meshes"   List of Compound  only with at least one shape: "colorIndex" (Int), "shape" (String, a
//                                PolylineShape name), "polyLinePoints" (List of Compound: "vector" (List
//                                of 3 Float), "radius" (Float))
// Reading looks tags up by name, maps the file's own palette through Palette::GetColorCodeMap (so files
// do not depend on the numbering of ColorCode) and accepts gzip, zlib or uncompressed data. It walks the
// document once with the NBT stream reader, inflating as it goes, and builds no tree: a load holds little
// more than the file's bytes and the blocks it returns.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Compression.h"
#include "storage/CreationContent.h"

namespace storage {

// The largest build volume the editor has (BlockEditor::kMaxBuildSize per side), every cell filled: what
// the editor can save, every reader reads.
inline constexpr int kMaxCreationBuildSize = 256;
inline constexpr size_t kMaxCreationBlocks =
    size_t{kMaxCreationBuildSize} * kMaxCreationBuildSize * kMaxCreationBuildSize;
// The freeform shapes a creation can use: each is a scene object with a mesh of its own, and every
// point of a tube adds a ring of its mesh (several kilobytes), so these bound what opening one costs.
inline constexpr size_t kMaxCreationShapes = 10000;
inline constexpr size_t kMaxCreationShapePoints = 100000;  // over all its shapes
// The inflated document may be this large: the largest creation at 41 bytes a block entry leaves room
// for a great many freeform shapes. Reading streams, so the bound costs no memory; it bounds the time a
// hostile file can take.
inline constexpr size_t kMaxCreationNbtSize = kMaxCreationBlocks * 64;

// The uncompressed NBT bytes. Throws formats::FormatError for a block or shape whose kind or shape value
// names nothing (the file could not be read back).
std::vector<uint8_t> EncodeCreationNbt(std::span<const PositionBlock> blocks, const Vector3i& size,
                                       std::span<const Database::FreeformShape> shapes);
// The document in three parts, for a writer that makes the block entries itself (block_entry::Put, each
// colorIndex the kind's value, in file order) and so never holds the creation as a list of blocks (an
// import, whose blocks come from a model's cells): the bytes up to the first of `blockCount` entries, and
// those after the last. Each appends to `out`. The tail throws as above for a shape that names nothing.
void EncodeCreationNbtHead(std::vector<uint8_t>& out, size_t blockCount);
void EncodeCreationNbtTail(std::vector<uint8_t>& out, const Vector3i& size,
                           std::span<const Database::FreeformShape> shapes);
// As above, gzip-compressed: the bytes of a creation file.
std::vector<uint8_t> EncodeCreationFile(std::span<const PositionBlock> blocks, const Vector3i& size,
                                        std::span<const Database::FreeformShape> shapes);

// Throws formats::FormatError naming the problem: not gzip/zlib/NBT, a missing "palette" or "size", a tag
// of another type, a "colorIndex" outside the palette, an unknown "shape" name, a negative size or a build
// size (x) the editor cannot open (RequireOpenableBuildSize), more
// blocks than kMaxCreationBlocks, more shapes or shape points than kMaxCreationShapes and
// kMaxCreationShapePoints.
// maxDecompressedSize bounds what a compressed file may expand to.
Database::CreationContent DecodeCreationFile(std::span<const uint8_t> bytes,
                                             size_t maxDecompressedSize = kMaxCreationNbtSize);
// Only the build volume, the blocks and shapes walked over and checked but not kept: what a creation
// holds without the memory of its cells. Throws as DecodeCreationFile does.
Vector3i DecodeCreationFileSize(std::span<const uint8_t> bytes,
                                size_t maxDecompressedSize = kMaxCreationNbtSize);
// The editor opens build sizes of 1 to kMaxCreationBuildSize; any other throws formats::FormatError naming
// the file and the size.
void RequireOpenableBuildSize(const std::string& file, int size);

}  // namespace storage
