/*
 * Resizes pictures with stb's box filter and cuts centred squares, both into a new image that
 * leaves the source as it was. ScaleImage checks buffer and sizes before the call, because the
 * resizer gets bare pointers and strides and cannot notice a buffer shorter than its declared
 * size.
 */
#include "engine/ImageScaling.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

// The one place stb's resizer is compiled.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

namespace engine {

Image ScaleImage(const Image& image, int width, int height) {
    if (image.width < 1 || image.height < 1 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw std::invalid_argument("cannot scale an empty picture");
    if (width < 1 || height < 1)
        throw std::invalid_argument("cannot scale a picture to " + std::to_string(width) + "x" +
                                    std::to_string(height));
    Image scaled(width, height);
    constexpr int kAlphaChannel = 3;
    // Strides are in bytes, for rows without padding. The 0 after the alpha channel sets no flags:
    // the colours are not premultiplied, so the resizer weights them by alpha itself.
    if (!stbir_resize_uint8_generic(image.rgba.data(), image.width, image.height, image.width * 4,
                                    scaled.rgba.data(), width, height, width * 4, 4, kAlphaChannel, 0,
                                    STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_SRGB, nullptr))
        throw std::invalid_argument("the picture cannot be scaled (out of memory)");
    return scaled;
}

Image CropToCentreSquare(const Image& image) {
    const int side = std::min(image.width, image.height);
    // An odd surplus leaves the extra line at the far end: 7x4 gives side 4 and left 1, dropping
    // one column before the square and two after.
    const int left = (image.width - side) / 2, top = (image.height - side) / 2;
    Image square(side, side);
    for (int y = 0; y < side; ++y)
        std::memcpy(square.Pixel(0, y), image.Pixel(left, top + y), static_cast<size_t>(side) * 4);
    return square;
}

}  // namespace engine
