/*
 * Reads a box of a world into a model, with a line of text that says which blocks it covers. A box
 * from the caller is kept at its full size, while one laid around the spawn is trimmed after
 * reading. The same WorldFiles serves the spawn reader and then the block reader for the world's
 * kind.
 */
#include "import/world/WorldImport.h"

#include <algorithm>

#include "formats/Errors.h"
#include "import/world/BoxModel.h"
#include "import/world/WorldFiles.h"
#include "import/world/WorldReaders.h"

namespace importing {

namespace {

namespace fs = std::filesystem;

WorldBox AroundSpawn(const WorldSpawn& spawn) {
    const int half = kDefaultBoxSide / 2;
    const int floor = spawn.y.value_or(kDefaultBoxFloor);
    // Both corners belong to the box, hence the - 1: a spawn at x = 10 gives -54 to 73, which is
    // 128 blocks.
    return WorldBox::Between({spawn.x - half, floor, spawn.z - half},
                             {spawn.x + half - 1, floor + kDefaultBoxSide - 1, spawn.z + half - 1});
}

}  // namespace

WorldModel ReadWorld(const fs::path& world, const std::optional<WorldBox>& box) {
    WorldFiles files(world);
    const char* kind = files.Kind() == WorldKind::Java ? "Java world" : "Bedrock world";
    const WorldBox read = box ? *box : AroundSpawn(ReadSpawn(files));
    WorldModel result;
    result.kind = files.Kind();
    result.model = files.Kind() == WorldKind::Java ? ReadJavaBox(files, read) : ReadBedrockBox(files, read);
    result.description = std::string(kind) + ", the box " + read.ToString();
    // Cells below zero are empty; zero already counts as a block.
    const size_t blocks = static_cast<size_t>(std::count_if(
        result.model.cells.begin(), result.model.cells.end(), [](int32_t cell) { return cell >= 0; }));
    if (blocks == 0)
        throw formats::FormatError("the " + std::string(kind) + " holds no blocks in the box " +
                                   read.ToString() +
                                   (box ? "" : " around its spawn; name the box to take with --box"));
    if (box) return result;
    result.description += " (around the spawn";
    // The trim returns how far the low corner moved, which turns model coordinates back into world
    // ones. It must run before the size is read below: low x 10 with size 5 ends at 14.
    const Vector3i low = read.low + TrimToBlocks(result.model);
    result.description += ", cut to its blocks: " +
                          WorldBox::Between(low, low + result.model.size - Vector3i(1, 1, 1)).ToString() +
                          ")";
    return result;
}

}  // namespace importing
