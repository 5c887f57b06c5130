/*
 * Gives a reader its empty, size-checked box of cells, and recognises the block names that mean
 * nothing is there.
 */
#include "import/ForeignModel.h"

#include <string>

#include "formats/Errors.h"

namespace importing {

void ForeignModel::Allocate(const Vector3i& boxSize, const char* what) {
    for (int axis : {boxSize.x, boxSize.y, boxSize.z})
        if (axis < 1 || axis > kMaxModelSize)
            throw formats::FormatError(std::string(what) + " of " + boxSize.ToString() +
                                       " is outside what a creation holds (1 to " +
                                       std::to_string(kMaxModelSize) + " per axis)");
    size = boxSize;
    // Every cell starts as no block, so a reader need write only those its file covers, such as
    // the regions of a schematic with gaps between them.
    cells.assign(static_cast<size_t>(size.x) * size.y * size.z, -1);
}

bool IsAirName(std::string_view name) {
    return name == "minecraft:air" || name == "minecraft:cave_air" || name == "minecraft:void_air" ||
           name == "minecraft:structure_void";
}

}  // namespace importing
