#pragma once
// Java Edition structure blocks load at most 48 cells per axis. A creation larger than that is written
// as tiles of 48 x 48 x 48 cells (fewer at the far edges), "name_i_j_k.nbt" for the tile whose corner
// lies at game offset 48 * (i, j, k) from the creation's corner, tiles without blocks left out, plus
// "name.txt" saying where each tile goes: a set of files, published whole into a folder of its own.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Block.h"

namespace ExporterImporter {

inline constexpr int kStructureBlockMaxSize = 48;

// One structure file at `path` for a creation of at most 48 cells per axis (a FIFO, a device or "-"
// streamed into); tiles and the guide otherwise, named after `path`'s stem, published whole into
// `setFolder` (default: formats::SetFolderOf(path), which refuses streams). Returns what it wrote: the
// file, or the set's folder.
std::filesystem::path WriteStructureExport(
    const std::filesystem::path& path, std::string_view author, std::span<const PositionBlock> blocks,
    int size, const std::optional<std::filesystem::path>& setFolder = std::nullopt);

// The guide's file name in the set of tiles of `stem`.
std::string StructureGuideName(std::string_view stem);
// The structure files of what ExportToNBT returned: the file itself, or the tiles beside the guide.
std::vector<std::string> StructureFilesOf(const std::filesystem::path& exported);

}  // namespace ExporterImporter
