/*
 * Paints the picture back to front, straight into the pixels: sky, grass and dirt as horizontal
 * bands, then the block over them, its front before its top and right side. Surfaces take their
 * colour from Mix, driven by height for the sky and by Speckle for the textured parts.
 */
#include "worldgen/WorldIcon.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace worldgen {

namespace {

using Rgb = std::array<uint8_t, 3>;

void Put(engine::Image& image, int x, int y, Rgb color) {
    uint8_t* pixel = image.Pixel(x, y);
    pixel[0] = color[0], pixel[1] = color[1], pixel[2] = color[2], pixel[3] = 255;
}

// t runs from 0 (all a) to 1 (all b), and fractions are cut off: 92 to 70 at 0.5 gives 81.
Rgb Mix(Rgb a, Rgb b, float t) {
    Rgb out;
    for (size_t i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(a[i] + (b[i] - a[i]) * t);
    return out;
}

// A small repeating speckle so that the surfaces read as blocks rather than flat paint.
float Speckle(int x, int y) {
    // Dividing by 4 gives each 4 x 4 square one value; the unsigned products wrap harmlessly, and
    // the remainder 0..16 becomes 0..1 for Mix.
    const uint32_t h = static_cast<uint32_t>(x / 4) * 73856093u ^ static_cast<uint32_t>(y / 4) * 19349663u;
    return static_cast<float>((h >> 7) % 17) / 16.0f;
}

}  // namespace

engine::Image DrawWorldIcon() {
    engine::Image image(kWorldIconWidth, kWorldIconHeight);
    // 180 * 11 / 18 = 110, so grass covers rows 110..119 and dirt the rest.
    const int horizon = kWorldIconHeight * 11 / 18;
    const int grassDepth = 10;
    for (int y = 0; y < kWorldIconHeight; ++y)
        for (int x = 0; x < kWorldIconWidth; ++x) {
            Rgb color;
            if (y < horizon) {
                color = Mix(Rgb{96, 150, 230}, Rgb{190, 220, 250}, static_cast<float>(y) / horizon);
            } else if (y < horizon + grassDepth) {
                color = Mix(Rgb{92, 160, 60}, Rgb{70, 130, 44}, Speckle(x, y));
            } else {
                color = Mix(Rgb{134, 96, 67}, Rgb{110, 78, 52}, Speckle(x, y));
            }
            Put(image, x, y, color);
        }
    // One block standing on the grass, its top and two sides lit differently.
    const int size = 56, left = kWorldIconWidth / 2 - size / 2, bottom = horizon + 4;
    const int top = bottom - size;
    const int depth = size / 3;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < left + size; ++x)
            Put(image, x, y, Mix(Rgb{200, 200, 205}, Rgb{170, 170, 178}, Speckle(x, y)));
    // Each step moves one pixel right and one up, slanting both faces; with depth 18 the side ends
    // at column 205.
    for (int d = 0; d < depth; ++d) {
        for (int x = left + d; x < left + size + d; ++x)
            Put(image, x, top - d, Mix(Rgb{235, 235, 240}, Rgb{210, 210, 218}, Speckle(x, d)));
        for (int y = top - d; y < bottom - d; ++y)
            Put(image, std::min(left + size + d, kWorldIconWidth - 1), y, Rgb{140, 140, 150});
    }
    image.MarkChanged();
    return image;
}

}  // namespace worldgen
