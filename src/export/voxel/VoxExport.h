#pragma once
// The voxel-editor file (.vox, MagicaVoxel's layout): a SIZE and an XYZI chunk per model and a 256-colour
// RGBA palette in which colour index k (1..103) is the export colour of the kind of value k, nudged by a
// step where two kinds share a shade (a dye's concrete and glass), so that every kind reads back as itself.
// The voxel editor is right-handed with z up: a game position (x, y, z) of the structure export's placement
// becomes the voxel (x, size - 1 - z, y). A model holds at most 256 voxels per axis, so a larger cube is
// cut into several models, which a scene graph (nTRN, nGRP, nSHP) puts back in place.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "model/Block.h"

namespace ExporterImporter {

inline constexpr int kVoxMaxModelSize = 256;

// 0xRRGGBB of colour index value (the kind of that value), distinct for every kind.
uint32_t VoxKindColour(ColorCode kind);

// `maxModelSize` (1..256) is the largest model edge; tests pass less to see the split.
std::vector<uint8_t> EncodeVox(std::span<const PositionBlock> blocks, int size,
                               int maxModelSize = kVoxMaxModelSize);
void WriteVoxFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size);

}  // namespace ExporterImporter
