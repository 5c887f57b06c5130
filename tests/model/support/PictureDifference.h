#pragma once
// How far two renders of the same scene lie apart, pixel by pixel: the judge of the picture tests that
// draw the displayed chunk meshes merged and one quad per face, and of the frame benchmarks' baselines.
//
// With one sample per pixel both draw every pixel from one face, evaluated at the pixel's centre, so they
// may differ only by
//   - rounding: a cell's shade and its corners' occlusion reach the renderer as separate bytes where the
//     per-face mesh carries their product as one byte, which moves a channel by one step of 255, rarely two
//     (kChannelTolerance);
//   - stray pixels on the edges of faces and cells, whose centre lies within rounding of an edge and which
//     the two meshes' different triangles put on its other side: at most one in 400 of the pixels the
//     blocks cover (kStrayPixelShare), where a wrong tile or shade on a whole face would be every pixel of
//     it.
#include <algorithm>
#include <cstdlib>

#include "engine/Image.h"

namespace picture {

constexpr int kChannelTolerance = 2;
constexpr double kStrayPixelShare = 0.0025;

struct Difference {
    int largest = 0;           // over all pixels and colour channels
    long beyondTolerance = 0;  // pixels with a channel more than kChannelTolerance apart
    long covered = 0;          // pixels where either picture differs from `background`
};

// `background` is a picture of the same view without the blocks, to tell which pixels they cover.
inline Difference Compare(const engine::Image& a, const engine::Image& b, const engine::Image& background) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t *p = a.Pixel(x, y), *q = b.Pixel(x, y), *g = background.Pixel(x, y);
            int apart = 0;
            bool covered = false;
            for (int c = 0; c < 3; ++c) {
                apart = std::max(apart, std::abs(p[c] - q[c]));
                covered = covered || p[c] != g[c] || q[c] != g[c];
            }
            d.largest = std::max(d.largest, apart);
            d.beyondTolerance += apart > kChannelTolerance;
            d.covered += covered;
        }
    return d;
}

inline bool Same(const Difference& d) {
    return d.beyondTolerance <= static_cast<long>(kStrayPixelShare * static_cast<double>(d.covered)) + 1;
}

}  // namespace picture
