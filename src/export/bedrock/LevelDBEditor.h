#pragma once
// The Bedrock world export: a fresh copy of the packaged template world gets the creation's blocks at a
// fixed place, the time it was last played and an icon, and is zipped into a ".mcworld" archive.
//
// Placement: a window of 8 x 8 x 8 subchunks (128 cells a side) in the world. Window subchunk (a, b, c)
// is the world subchunk at chunk x = a - 5, chunk z = c + 7, index b + 4; a cell at grid position
// (x, y, z) of a build volume of edge s lands at window position (x + 63 - s / 2, y + 4, s - z), that is at
// world block (x - s / 2 - 17, y + 68, s - z + 112). The grid's z is mirrored so that the creation is not
// mirror-imaged in the game; y + 4 must stay below 128, so build volumes up to 124 cells fit.
#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "export/bedrock/ChunkData.h"
#include "export/bedrock/leveldbmcpePlugin.h"
#include "model/Block.h"

class BlockMatrix;
class Palette;

class LevelDBEditor : public engine::Component {
  public:
    static constexpr int kWindowSubChunks = 8;  // per axis
    static constexpr int kWindowCells = kWindowSubChunks * 16;
    static constexpr int kMaxBuildSize = 124;
    static constexpr int kWindowChunkX = -5;          // world chunk x of window column a = 0
    static constexpr int kWindowChunkZ = 7;           // world chunk z of window column c = 0
    static constexpr int kWindowSubChunk = 4;         // world subchunk index of window layer b = 0
    static constexpr size_t kLastPlayedOffset = 502;  // in the template's level.dat
    // The build volume of the test export when no creation is attached.
    static constexpr int kTestExportBuildSize = 16;

    // The creation whose non-empty cells are exported when no block list is given; its size is the build
    // volume. Not owned.
    BlockMatrix* creation = nullptr;
    // The world-store door; the editor's own one when not set. Not owned.
    leveldbmcpePlugin* plugin = nullptr;
    // Whose Minecraft block types are written; Palette::Instance() when not set. Not owned.
    Palette* palette = nullptr;
    // The name the game lists the world under (its level.dat and levelname.txt; see WorldName.h): the
    // creation's, set by the callers that have one. Not set: the template's name. The archive's file name
    // is "Cubeharbor.mcworld" either way.
    std::optional<std::string> worldName;

    // Exports and returns the archive's path, or nothing when zipping failed. `previewFilePath`: a picture
    // file copied byte for byte over the world icon when it is a regular file (not a link) of at most 8 MiB
    // that decodes as a PNG or JPEG picture (otherwise a warning, and the template's icon stays), or
    // nothing to keep the template's icon. `pb`: the
    // blocks to place (grid positions), or nullptr for the creation's non-empty cells. The caller's list
    // is not changed. Throws formats::FormatError for a creation too large for the window or a block
    // outside it, formats::IOError for a missing template, icon or level.dat, or a store that fails;
    // nothing has been shared then.
    std::optional<std::string> ExportToMCPE(const std::optional<std::string>& previewFilePath,
                                            const std::vector<PositionBlock>* pb);
    // The same for blocks given with their build volume's edge length, without a creation (the command
    // line).
    std::optional<std::string> ExportToMCPE(const std::optional<std::string>& previewFilePath,
                                            std::span<const PositionBlock> blocks, int buildSize);
    // The test export that tells whether the store works on this device: one Stone block at (0, 0, 0) of
    // the creation's build volume (kTestExportBuildSize without a creation), no icon.
    std::optional<std::string> TestExport();

    // Replaces the working copy with a fresh copy of the packaged template world ("InfiniteWorld" and its
    // "db"), with an empty "cache" folder. Throws formats::IOError when the template is missing.
    void CopyMCWorld();

    // The blocks of each window subchunk (index WindowIndex(a, b, c)), with positions made local to their
    // subchunk, in the order given. Throws formats::FormatError for a build volume over kMaxBuildSize or a
    // block whose window position falls outside the window.
    using Window = std::vector<std::vector<PositionBlock>>;
    static Window PlaceInWindow(std::span<const PositionBlock> blocks, int buildSize);
    static constexpr size_t WindowIndex(int a, int b, int c) {
        return static_cast<size_t>((a * kWindowSubChunks + b) * kWindowSubChunks + c);
    }

    // A stored record, or a fresh subchunk when it is missing or not exactly 10241 bytes long; a fresh
    // subchunk of the lowest window layer (`baseChunk`) gets ground: dirt at y 0 to 2, grass at y 3.
    static ChunkData ConvertLevelDBToChunkData(const std::optional<std::vector<uint8_t>>& value,
                                               bool baseChunk);
    // The old subchunk with the blocks (local positions) written over it, light reset: a 10241-byte record.
    std::vector<uint8_t> ConvertChunkToLevelDB(std::span<const PositionBlock> pb,
                                               const ChunkData& oldChunkData) const;

    // x * 256 + z * 16 + y.
    static constexpr int BlockIndexToArrayIndex(int x, int y, int z) { return x * 256 + z * 16 + y; }
    static constexpr uint8_t NibblesToByte(int decimalA, int decimalB) {
        return static_cast<uint8_t>((decimalA & 0x0F) | (decimalB & 0x0F) << 4);
    }
    static constexpr int ByteToNibble(uint8_t b, int index) { return index == 0 ? b & 0x0F : b >> 4; }

    // Writes the low 32 bits of `seconds` (since 1970, UTC) little-endian at kLastPlayedOffset of a
    // level.dat, leaving every other byte as it was. Throws formats::IOError (unreadable) or
    // formats::FormatError (too short to hold them).
    static void StampLastPlayed(const std::filesystem::path& levelDat, std::time_t seconds);

  private:
    leveldbmcpePlugin& Plugin() { return plugin ? *plugin : ownPlugin; }
    const Palette& BlockTypes() const;
    std::vector<PositionBlock> CreationBlocks() const;

    leveldbmcpePlugin ownPlugin;
};
