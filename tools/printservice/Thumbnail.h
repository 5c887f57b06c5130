#pragma once
// The stand-in print service's thumbnail: the model seen from above at an angle, drawn in software
// (orthographic projection, depth buffer, one light) and encoded as PNG. Its aspect follows the model's.
#include <cstdint>
#include <vector>

#include "StlModel.h"

namespace printservice {

// PNG bytes; the longer side is `longSide` pixels.
std::vector<uint8_t> RenderThumbnail(const StlModel& model, int longSide = 256);

}  // namespace printservice
