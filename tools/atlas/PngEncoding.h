#pragma once
// PNG bytes of an RGBA picture. The encoder is deterministic, so the same picture always gives the
// same file.
#include <cstdint>
#include <vector>

#include "engine/Image.h"

namespace atlas {

std::vector<uint8_t> EncodePng(const engine::Image& image);

}  // namespace atlas
