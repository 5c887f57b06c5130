#pragma once
// The Sponge schematic, version 2 (.schem), as WorldEdit reads it: gzip-compressed big-endian NBT with a
// palette of Java block states and one varint palette index per cell, x fastest, then z, then y. Empty
// cells are air. The creation is placed as the structure export places it.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "model/Block.h"

namespace ExporterImporter {

// Java Edition 1.21.4, the release the block table's names and properties belong to.
inline constexpr int32_t kJavaDataVersion = 4189;

// The uncompressed document for a build cube of edge `size`.
std::vector<uint8_t> EncodeSchematic(std::span<const PositionBlock> blocks, int size);
// Gzip-compressed, written atomically.
void WriteSchematicFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size);

}  // namespace ExporterImporter
