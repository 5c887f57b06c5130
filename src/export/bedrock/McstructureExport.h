#pragma once
// The Bedrock structure file (.mcstructure) a structure block loads: uncompressed little-endian NBT,
// format_version 1, the build cube's size, two block layers of palette indices (cells z fastest, then
// y, then x; -1 leaves the world's block as it is, so empty cells do not carve air), and a palette of
// today's Bedrock block names and states. The creation is placed as the structure export places it.
#include <filesystem>
#include <span>
#include <vector>

#include "model/Block.h"

namespace ExporterImporter {

std::vector<uint8_t> EncodeMcstructure(std::span<const PositionBlock> blocks, int size);
void WriteMcstructureFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size);

}  // namespace ExporterImporter
