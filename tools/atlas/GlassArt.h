#pragma once
// Clear glass and the sixteen stained glass colours: a frame and a glint around a see-through pane.
#include "atlas/BlockFaces.h"

namespace atlas {

// The pane of stained glass: tinted, but the world behind still shows.
constexpr uint8_t kStainedPaneAlpha = 115;

BlockFaces GlassArt();
BlockFaces StainedGlassArt(int dye);

}  // namespace atlas
