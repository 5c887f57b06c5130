#include "export/java/StructureTiles.h"

#include <algorithm>
#include <array>
#include <map>

#include "export/GameGrid.h"
#include "export/java/StructureExport.h"
#include "formats/Errors.h"
#include "formats/Files.h"

namespace ExporterImporter {

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    formats::WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

std::vector<std::filesystem::path> WriteStructureExport(const std::filesystem::path& path,
                                                        std::string_view author,
                                                        std::span<const PositionBlock> blocks, int size) {
    if (size <= kStructureBlockMaxSize) {
        WriteStructureFile(path, author, blocks, Vector3i(size, size, size));
        return {path};
    }
    if (blocks.empty())
        throw formats::FormatError("the creation has no blocks, and a structure file needs at least one");
    constexpr int n = kStructureBlockMaxSize;
    // Tile (i, j, k) -> its blocks at positions within the tile, in the order given.
    std::map<std::array<int, 3>, std::vector<PositionBlock>> tiles;
    for (const PositionBlock& block : blocks) {
        const Vector3i g = ExporterImporter::ToGamePosition(block.Position(), size);
        tiles[{g.x / n, g.y / n, g.z / n}].emplace_back(block.ColorCode(), g.x % n, g.y % n, g.z % n);
    }
    const std::string stem = path.stem().string();
    std::string guide = "The creation is " + std::to_string(size) +
                        " blocks wide, more than a structure block loads (" + std::to_string(n) +
                        "), so it comes in tiles. Load each tile with a structure block\n"
                        "at the offset given (x, y, z, from the creation's lowest north-west corner):\n";
    std::vector<std::filesystem::path> written = {path.parent_path() / (stem + ".txt")};
    for (const auto& [tile, tileBlocks] : tiles) {
        const std::string name = stem + "_" + std::to_string(tile[0]) + "_" + std::to_string(tile[1]) + "_" +
                                 std::to_string(tile[2]) + ".nbt";
        const Vector3i tileSize(std::min(n, size - tile[0] * n), std::min(n, size - tile[1] * n),
                                std::min(n, size - tile[2] * n));
        const std::filesystem::path tilePath = path.parent_path() / name;
        detail::WriteStructureDocument(tilePath, author, tileBlocks, tileSize, true);
        written.push_back(tilePath);
        guide += name + ": " + std::to_string(tile[0] * n) + " " + std::to_string(tile[1] * n) + " " +
                 std::to_string(tile[2] * n) + "\n";
    }
    WriteText(written.front(), guide);
    return written;
}

}  // namespace ExporterImporter
