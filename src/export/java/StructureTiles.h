#pragma once
// Java Edition structure blocks load at most 48 cells per axis. A creation larger than that is written
// as tiles of 48 x 48 x 48 cells (fewer at the far edges), "name_i_j_k.nbt" for the tile whose corner
// lies at game offset 48 * (i, j, k) from the creation's corner, tiles without blocks left out, plus
// "name.txt" saying where each tile goes.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Block.h"

namespace ExporterImporter {

inline constexpr int kStructureBlockMaxSize = 48;

// One structure file at `path` for a creation of at most 48 cells per axis; tiles beside `path` (named
// after its stem) and the guide otherwise. Returns the files written, the single file or the guide first.
std::vector<std::filesystem::path> WriteStructureExport(const std::filesystem::path& path,
                                                        std::string_view author,
                                                        std::span<const PositionBlock> blocks, int size);

}  // namespace ExporterImporter
