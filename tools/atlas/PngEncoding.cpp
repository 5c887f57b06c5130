/*
 * Turns an image's RGBA bytes into PNG data in memory by letting stb_image_write hand its output
 * to a callback that appends to a vector.
 */
#include "atlas/PngEncoding.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace atlas {

std::vector<uint8_t> EncodePng(const engine::Image& image) {
    std::vector<uint8_t> bytes;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    // The size test comes first and short-circuits, so the encoder is not called for an empty
    // picture. Rows are width * 4 bytes apart, with no padding.
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        throw std::runtime_error("cannot encode an image of " + std::to_string(image.width) + " x " +
                                 std::to_string(image.height) + " pixels as PNG");
    }
    return bytes;
}

}  // namespace atlas
