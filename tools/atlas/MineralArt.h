#pragma once
// Blocks of the minerals: coal, diamond, emerald, gold, iron, lapis, redstone.
#include "atlas/BlockFaces.h"

namespace atlas {

BlockFaces CoalBlockArt();
BlockFaces DiamondBlockArt();
BlockFaces EmeraldBlockArt();
BlockFaces GoldBlockArt();
BlockFaces IronBlockArt();
BlockFaces LapisBlockArt();
BlockFaces RedstoneBlockArt();

}  // namespace atlas
