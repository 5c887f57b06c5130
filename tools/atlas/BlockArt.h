#pragma once
// The art of every block kind.
#include <optional>

#include "atlas/BlockFaces.h"
#include "model/ColorCode.h"

namespace atlas {

// The faces of a kind; none for Clear (the empty cell is never drawn) and values that name no kind.
std::optional<BlockFaces> BlockArt(ColorCode code);

}  // namespace atlas
