#pragma once
// A model drawn as a small isometric pixel-art picture, in software: each cell a little cube seen from
// the front right and above, its top lit, its front a shade darker and its right side darker still,
// with a dark outline round the whole. The object picker's buttons are these pictures of the models.
#include <array>

#include "content/ModelSource.h"
#include "sprites/PixelArt.h"

namespace sprites {

// One colour per block kind (by value); alpha below 255 for see-through kinds.
using KindColours = std::array<atlas::Rgba, kColorCodeCount>;

// The model as large as whole art pixels allow within a `size` x `size` canvas, standing on its bottom
// edge and centred across.
Canvas DrawVoxelSprite(const content::ModelSource& model, const KindColours& colours, int size);

}  // namespace sprites
