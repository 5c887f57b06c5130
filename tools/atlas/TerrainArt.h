#pragma once
// Ground and masonry: grass, dirt, stone, stone bricks, bricks, smooth sandstone, obsidian.
#include "atlas/BlockFaces.h"

namespace atlas {

BlockFaces GrassBlockArt();
BlockFaces DirtArt();
BlockFaces StoneArt();
BlockFaces StoneBricksArt();
BlockFaces BricksArt();
BlockFaces SmoothSandstoneArt();
BlockFaces ObsidianArt();

}  // namespace atlas
