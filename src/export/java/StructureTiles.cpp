/*
 * Decides between one structure file and a set of tiles, and finds the files again afterwards. For
 * a large creation, WriteStructureExport turns the blocks into game positions, sorts them into
 * tiles, writes each tile and then the guide into a file set, and publishes the set at the end.
 * TileNames tells the set which file names belong to it, so it must accept the names the export
 * builds. StructureFilesOf works from the returned path alone.
 */
#include "export/java/StructureTiles.h"

#include <algorithm>
#include <array>
#include <map>

#include "export/GameGrid.h"
#include "export/java/StructureExport.h"
#include "formats/Errors.h"
#include "formats/FileSet.h"
#include "formats/Files.h"

namespace ExporterImporter {

namespace {

// The names a set of tiles of `stem` holds: the guide and "stem_i_j_k.nbt".
formats::FileSet::Belongs TileNames(const std::string& stem) {
    // The guide's name and the prefix are captured by value, so the test stays valid after `stem`
    // is gone.
    return [guide = StructureGuideName(stem), prefix = stem + "_"](std::string_view name) {
        constexpr std::string_view extension = ".nbt";
        if (name == guide) return true;
        // The length test comes first and leaves at least one character for the indices. For the
        // stem "house", "house_0_1_0.nbt" leaves "0_1_0" and belongs; "house_old.nbt" leaves "old"
        // and does not.
        if (name.size() <= prefix.size() + extension.size() || name.substr(0, prefix.size()) != prefix ||
            name.substr(name.size() - extension.size()) != extension)
            return false;
        const std::string_view indices =
            name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
        return std::all_of(indices.begin(), indices.end(),
                           [](char c) { return (c >= '0' && c <= '9') || c == '_'; });
    };
}

}  // namespace

std::string StructureGuideName(std::string_view stem) {
    return std::string(stem) + ".txt";
}

std::vector<std::string> StructureFilesOf(const std::filesystem::path& exported) {
    if (exported.extension() == ".nbt") return {exported.string()};
    std::vector<std::string> tiles;
    for (const auto& entry : std::filesystem::directory_iterator(exported.parent_path()))
        if (entry.path().extension() == ".nbt") tiles.push_back(entry.path().string());
    // A directory is listed in no fixed order. The sort is by text, so "_10_" comes before "_2_".
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

std::filesystem::path WriteStructureExport(const std::filesystem::path& path, std::string_view author,
                                           std::span<const PositionBlock> blocks, int size,
                                           const std::optional<std::filesystem::path>& setFolder) {
    if (size <= kStructureBlockMaxSize) {
        WriteStructureFile(path, author, blocks, Vector3i(size, size, size));
        return path;
    }
    // Without blocks there would be no tiles, and the encoder's own test for an empty list would
    // never run.
    if (blocks.empty())
        throw formats::FormatError("the creation has no blocks, and a structure file needs at least one");
    constexpr int n = kStructureBlockMaxSize;
    // Tile (i, j, k) -> its blocks at positions within the tile, in the order given.
    std::map<std::array<int, 3>, std::vector<PositionBlock>> tiles;
    for (const PositionBlock& block : blocks) {
        const Vector3i g = ExporterImporter::ToGamePosition(block.Position(), size);
        // At size 100, a block at game x = 70 goes to tile 1 at position 22. A tile comes into
        // being with its first block, so none is ever empty.
        tiles[{g.x / n, g.y / n, g.z / n}].emplace_back(block.ColorCode(), g.x % n, g.y % n, g.z % n);
    }
    const std::string stem = path.stem().string();
    formats::FileSet set(setFolder ? *setFolder : formats::SetFolderOf(path, "a structure in tiles"),
                         TileNames(stem));
    std::string guide = "The creation is " + std::to_string(size) +
                        " blocks wide, more than a structure block loads (" + std::to_string(n) +
                        "), so it comes in tiles. Load each tile with a structure block\n"
                        "at the offset given (x, y, z, from the creation's lowest north-west corner):\n";
    // The map keeps the tiles in numeric order of x, then y, then z, and the guide lists them that
    // way.
    for (const auto& [tile, tileBlocks] : tiles) {
        const std::string name = stem + "_" + std::to_string(tile[0]) + "_" + std::to_string(tile[1]) + "_" +
                                 std::to_string(tile[2]) + ".nbt";
        // At size 100, tiles 0 and 1 are 48 wide and tile 2 gets the 4 cells left after 96.
        const Vector3i tileSize(std::min(n, size - tile[0] * n), std::min(n, size - tile[1] * n),
                                std::min(n, size - tile[2] * n));
        // The positions were turned for the whole creation before it was split, so the encoder is
        // told to take them as they are.
        detail::WriteStructureDocument(set.PathOf(name), author, tileBlocks, tileSize, true, {.sync = false});
        guide += name + ": " + std::to_string(tile[0] * n) + " " + std::to_string(tile[1] * n) + " " +
                 std::to_string(tile[2] * n) + "\n";
    }
    formats::WriteFileAtomically(set.PathOf(StructureGuideName(stem)), guide, {.sync = false});
    // Synced once for the whole set as it is published.
    set.Publish();
    return set.Folder();
}

}  // namespace ExporterImporter
