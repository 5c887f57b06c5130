#pragma once
// The six woods: logs (bark around, rings on the ends), leaves with gaps, and planks.
#include "atlas/BlockFaces.h"

namespace atlas {

enum class Wood { Oak, Birch, Jungle, Acacia, Spruce, DarkOak };

BlockFaces LogArt(Wood wood);
BlockFaces LeavesArt(Wood wood);
BlockFaces PlanksArt(Wood wood);

}  // namespace atlas
