#pragma once
// Fluids and glowing blocks: water, ice, lava, magma, glowstone.
#include "atlas/BlockFaces.h"

namespace atlas {

// The alpha of water and ice: see-through, yet clearly there.
constexpr uint8_t kWaterAlpha = 178;
constexpr uint8_t kIceAlpha = 190;

BlockFaces WaterArt();
BlockFaces IceArt();
BlockFaces LavaArt();
BlockFaces MagmaBlockArt();
BlockFaces GlowstoneArt();

}  // namespace atlas
