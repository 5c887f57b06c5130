#pragma once
// A Litematica schematic (.litematic) with one region holding the whole build cube: gzip-compressed
// big-endian NBT, the region's palette of Java block states (air first) and its block states packed
// into 64-bit words at the fewest bits that hold a palette index (at least 2), an index's bits
// running on into the next word where they do not fit, cells x fastest, then z, then y.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "model/Block.h"

namespace ExporterImporter {

inline constexpr int32_t kLitematicVersion = 6;

// The palette's bit width: max(2, the bits of paletteSize - 1).
int LitematicBitsPerBlock(size_t paletteSize);

// `name` names the schematic and its region; `timeMillis` stamps its creation and modification.
std::vector<uint8_t> EncodeLitematic(std::span<const PositionBlock> blocks, int size, std::string_view name,
                                     int64_t timeMillis);
// Gzip-compressed, written atomically, stamped with the current time.
void WriteLitematicFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size,
                        std::string_view name);

}  // namespace ExporterImporter
