#pragma once
// Making a picture smaller to fit a box: what a screen shows at a few hundred pixels need not be kept at
// the size it arrived in.
#include "engine/Image.h"

namespace engine {

// The picture scaled down (never up) to fit inside `maxWidth` x `maxHeight` with its aspect ratio kept,
// each new pixel the average of the source pixels it covers; a picture that fits is returned as it is.
// Sizes below 1 are taken as 1.
Image ScaledToFit(const Image& picture, int maxWidth, int maxHeight);

}  // namespace engine
