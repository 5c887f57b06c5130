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
//     the two meshes' different triangles put on its other side: lines one pixel wide, never a block of
//     3 x 3 pixels (which a wrong tile, shade or occlusion on a face would make), and at most 3 in 2,000
//     of the pixels the blocks cover (kStrayPixelShare).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Image.h"

namespace picture {

constexpr int kChannelTolerance = 2;
constexpr double kStrayPixelShare = 0.0015;

struct Difference {
    int largest = 0;           // over all pixels and colour channels
    long beyondTolerance = 0;  // pixels with a channel more than kChannelTolerance apart
    long inBlocks = 0;         // of those, the middles of 3 x 3 blocks of such pixels
    long covered = 0;          // pixels where either picture differs from `background`
};

// `background` is a picture of the same view without the blocks, to tell which pixels they cover.
inline Difference Compare(const engine::Image& a, const engine::Image& b, const engine::Image& background) {
    Difference d;
    std::vector<char> beyond(static_cast<size_t>(a.width) * a.height, 0);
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
            beyond[static_cast<size_t>(y) * a.width + x] = apart > kChannelTolerance;
            d.beyondTolerance += apart > kChannelTolerance;
            d.covered += covered;
        }
    for (int y = 1; y + 1 < a.height; ++y)
        for (int x = 1; x + 1 < a.width; ++x) {
            bool block = true;
            for (int dy = -1; dy <= 1 && block; ++dy)
                for (int dx = -1; dx <= 1 && block; ++dx)
                    block = beyond[static_cast<size_t>(y + dy) * a.width + x + dx] != 0;
            d.inBlocks += block;
        }
    return d;
}

inline bool Same(const Difference& d) {
    return d.inBlocks == 0 &&
           d.beyondTolerance <= static_cast<long>(kStrayPixelShare * static_cast<double>(d.covered)) + 1;
}

}  // namespace picture
