#pragma once
// Reading the generators' PNG output back with stb_image, a decoder independent of the encoder.
#include <cstdint>
#include <vector>

#include "engine/Image.h"

namespace tools_test {

// Decodes to RGBA; width and height stay 0 when the bytes are not a PNG stb_image can read.
engine::Image DecodePng(const std::vector<uint8_t>& bytes);

}  // namespace tools_test
