#pragma once
// Pictures made smaller or larger: each new pixel the average of the old pixels it covers, mixed in
// linear light (so a fine black and white pattern turns mid grey, not dark grey) and weighted by alpha
// (so the colour of a transparent pixel never bleeds into its neighbours).
#include "engine/Image.h"

namespace engine {

// Throws std::invalid_argument for an empty picture or a size below 1.
Image ScaleImage(const Image& image, int width, int height);

// The largest square of the picture's middle.
Image CropToCentreSquare(const Image& image);

}  // namespace engine
