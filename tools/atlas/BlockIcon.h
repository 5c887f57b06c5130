#pragma once
// The block picker's icons: a kind drawn as an isometric cube from its atlas tiles, in software.
// Texels are sampled nearest-neighbour so the pixel art stays crisp; the sides are shaded darker than
// the top, and see-through kinds show the far faces of the cube through their near ones.
#include "engine/Image.h"
#include "model/ColorCode.h"

namespace atlas {

constexpr int kIconSize = 128;

// A square RGBA picture `size` pixels wide with a transparent background.
engine::Image RenderBlockIcon(const engine::Image& atlas, ColorCode code, int size = kIconSize);

}  // namespace atlas
