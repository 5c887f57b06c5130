#pragma once
// A model read from another program's file, before its blocks become our kinds: a box of cells in game
// coordinates (right-handed, y up), each empty or an index into a palette of the file's block states or
// colours. The readers fill it and check everything on the way: a file that does not hold what it claims
// is a formats::FormatError, and nothing is allocated before its size is known to be sane.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "import/ModelBytes.h"
#include "model/Vector3i.h"
#include "storage/CreationFile.h"

namespace importing {

// The largest box accepted per axis: our largest build cube.
inline constexpr int kMaxModelSize = storage::kMaxCreationBuildSize;
// Whole files larger than this are refused before they are read.
inline constexpr size_t kMaxModelFileSize = size_t{256} << 20;

struct ForeignBlock {
    std::string name;                                         // "minecraft:oak_log"; empty for colours
    std::vector<std::pair<std::string, std::string>> states;  // as text, for the summary
    std::optional<uint32_t> rgb;                              // 0xRRGGBB, for voxel files
    // Named as a Bedrock world may name it: with the game's 1.12-era names and states as well as today's
    // ("minecraft:planks" with "wood_type"), which the game upgrades on loading.
    bool legacyBedrockNames = false;
};

struct ForeignModel {
    Vector3i size;  // the box, each axis 1..kMaxModelSize
    std::vector<ForeignBlock> palette;
    std::vector<int32_t> cells;  // x fastest, then z, then y; -1 for no block

    // Checks the box and makes it empty. Throws formats::FormatError naming `what`.
    void Allocate(const Vector3i& boxSize, const char* what);
    size_t Index(int x, int y, int z) const { return (static_cast<size_t>(y) * size.z + z) * size.x + x; }
};

// Names that mean no block.
bool IsAirName(std::string_view name);

// Readers, one per file format (bytes as stored: the NBT ones undo their own gzip). The NBT ones read as
// a stream (ModelDocument.h): what they hold is the cells and the palette, never the document.
ForeignModel ReadStructureNbt(const ModelBytes& bytes);
ForeignModel ReadSchematic(const ModelBytes& bytes);
ForeignModel ReadLitematic(const ModelBytes& bytes);
ForeignModel ReadMcstructure(const ModelBytes& bytes);
ForeignModel ReadVox(std::span<const uint8_t> bytes);

}  // namespace importing
