/*
 * Shrinks a picture in one pass by averaging blocks of source pixels. The target size is settled
 * first, then each target pixel sums the bytes of its own source rectangle and stores the rounded
 * mean. Alpha is averaged as one more channel and does not weight the colours.
 */
#include "engine/ImageScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

Image ScaledToFit(const Image& picture, int maxWidth, int maxHeight) {
    maxWidth = std::max(maxWidth, 1);
    maxHeight = std::max(maxHeight, 1);
    if (picture.width <= maxWidth && picture.height <= maxHeight) return picture;
    // The tighter side decides: 400x200 into 100x100 gives min(0.25, 0.5) = 0.25, so 100x50.
    const double scale = std::min(static_cast<double>(maxWidth) / picture.width,
                                  static_cast<double>(maxHeight) / picture.height);
    // The lower bound matters for thin pictures: 1000x2 into 100x100 gives a height of lround(0.2)
    // = 0, raised to 1.
    const int width = std::clamp(static_cast<int>(std::lround(picture.width * scale)), 1, maxWidth);
    const int height = std::clamp(static_cast<int>(std::lround(picture.height * scale)), 1, maxHeight);
    Image scaled(width, height);
    for (int y = 0; y < height; ++y) {
        // The source rows and columns this pixel covers: at least one of each.
        const int top = static_cast<int>(static_cast<int64_t>(y) * picture.height / height);
        const int bottom =
            std::max(top + 1, static_cast<int>(static_cast<int64_t>(y + 1) * picture.height / height));
        for (int x = 0; x < width; ++x) {
            const int left = static_cast<int>(static_cast<int64_t>(x) * picture.width / width);
            const int right =
                std::max(left + 1, static_cast<int>(static_cast<int64_t>(x + 1) * picture.width / width));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const uint8_t* p = picture.Pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const uint64_t count = static_cast<uint64_t>(bottom - top) * (right - left);
            uint8_t* out = scaled.Pixel(x, y);
            // Half the count is added to round to nearest: a sum of 7 over 4 pixels gives (7 + 2)
            // / 4 = 2.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    scaled.MarkChanged();
    return scaled;
}

}  // namespace engine
