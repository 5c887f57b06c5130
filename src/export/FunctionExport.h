#pragma once
// The command function file (.mcfunction): one "setblock" line per block, relative to the player, with
// the creation centred on the player in x and z. Every block becomes a diamond block whatever its kind.
#include <filesystem>
#include <span>
#include <string>

#include "model/Block.h"

namespace ExporterImporter {

// "setblock ~{x - h} ~{y} ~{z - h} diamond_block\n" per block in the order given, h = size / 2
// (truncated), for a build volume of edge length `size`.
std::string EncodeMCFunction(std::span<const PositionBlock> blocks, int size);

// Written atomically to `path`.
void WriteFunctionFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size);

// Into the temporary cache folder as "temp.mcfunction", replacing an earlier one. Returns the path.
std::string ExportToMCFunction(std::span<const PositionBlock> blocks, int size);

}  // namespace ExporterImporter
