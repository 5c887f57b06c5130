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
// document once with the NBT stream reader and builds no tree: a load holds little more than the
// inflated bytes and the blocks it returns.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/Compression.h"
#include "storage/CreationContent.h"

namespace storage {

// Far more than the ~80 MB of a 124^3 creation, far less than what a zip bomb would take.
inline constexpr size_t kMaxCreationNbtSize = formats::kDefaultMaxDecompressedSize;

// The uncompressed NBT bytes. Throws formats::FormatError for a block or shape whose kind or shape value
// names nothing (the file could not be read back).
std::vector<uint8_t> EncodeCreationNbt(std::span<const PositionBlock> blocks, const Vector3i& size,
                                       std::span<const Database::FreeformShape> shapes);
// As above, gzip-compressed: the bytes of a creation file.
std::vector<uint8_t> EncodeCreationFile(std::span<const PositionBlock> blocks, const Vector3i& size,
                                        std::span<const Database::FreeformShape> shapes);

// Throws formats::FormatError naming the problem: not gzip/zlib/NBT, a missing "palette" or "size", a tag
// of another type, a "colorIndex" outside the palette, an unknown "shape" name, a negative size.
// maxDecompressedSize bounds what a compressed file may expand to.
Database::CreationContent DecodeCreationFile(std::span<const uint8_t> bytes,
                                             size_t maxDecompressedSize = kMaxCreationNbtSize);

}  // namespace storage
