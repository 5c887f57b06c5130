/*
 * Derives all noise from one stateless integer hash. Random01 scales the hash to a fraction, the
 * smooth noise blends such fractions from the corners of a wrapped lattice, Fractal stacks smooth
 * layers, and Cells uses them to scatter points. Changing a constant or the mixing order therefore
 * changes the output of all of them.
 */
#include "atlas/Noise.h"

#include <algorithm>
#include <cmath>

#include "atlas/Tile.h"

namespace atlas {

namespace {

// A well-mixed 32-bit integer hash (Chris Wellons' lowbias32).
uint32_t Mix32(uint32_t v) {
    v ^= v >> 16;
    // Multiplying by an odd number and the xor-shifts are both reversible in 32 bits, so distinct
    // inputs never collide here.
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

// The remainder of a negative number is negative in C++, hence the second step: -1 with period 4
// gives 3.
int Wrap(int value, int period) {
    return ((value % period) + period) % period;
}

// Flat at both 0 and 1, so neighbouring lattice cells meet without a visible crease.
float Fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float LatticeValue(uint32_t seed, int x, int y, int periodX, int periodY) {
    return Random01(seed, Wrap(x, periodX), Wrap(y, periodY));
}

}  // namespace

uint32_t Hash(uint32_t seed, int x, int y) {
    return Mix32(
        seed ^ Mix32(static_cast<uint32_t>(x) * 0x9e3779b9U ^ Mix32(static_cast<uint32_t>(y) + 0x632be5abU)));
}

float Random01(uint32_t seed, int x, int y) {
    // Keeps 24 bits, which a float holds exactly, so the largest result stays just below 1 instead
    // of rounding up to it.
    return (Hash(seed, x, y) >> 8) * (1.0f / 16777216.0f);
}

float SmoothNoise(uint32_t seed, int x, int y, int cells, int cellsY) {
    // Sample at the pixel centre.
    return SmoothNoiseAt(seed, x + 0.5f, y + 0.5f, cells, cellsY);
}

float SmoothNoiseAt(uint32_t seed, float px, float py, int cells, int cellsY) {
    if (cellsY <= 0) cellsY = cells;
    // In lattice units.
    float fx = px * cells / kTileSize;
    float fy = py * cellsY / kTileSize;
    // Floor, not a plain cast, because bent lookups can be negative: -0.3 must land in cell -1 for
    // the blend fraction to stay in 0..1.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = Fade(fx - x0);
    float ty = Fade(fy - y0);
    float a = LatticeValue(seed, x0, y0, cells, cellsY);
    float b = LatticeValue(seed, x0 + 1, y0, cells, cellsY);
    float c = LatticeValue(seed, x0, y0 + 1, cells, cellsY);
    float d = LatticeValue(seed, x0 + 1, y0 + 1, cells, cellsY);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fractal(uint32_t seed, int x, int y, int cells, int octaves) {
    float sum = 0;
    float weight = 1;
    float total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // The cap stops at one lattice cell per pixel. With cells 4 and two octaves it sums 4 and
        // 8 cells at weights 1 and 0.5, then divides by 1.5; octaves must be at least 1, or that
        // divides zero by zero.
        sum += SmoothNoise(seed + octave * 7919U, x, y, std::min(cells << octave, kTileSize)) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

CellDistances Cells(uint32_t seed, int x, int y, int cells) {
    const float cellSize = static_cast<float>(kTileSize) / cells;
    const float px = x + 0.5f;
    const float py = y + 0.5f;
    const int cx = static_cast<int>(px / cellSize);
    const int cy = static_cast<int>(py / cellSize);
    CellDistances result;
    result.nearest = result.second = 1e9f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int gx = cx + dx;
            int gy = cy + dy;
            int wx = Wrap(gx, cells);
            int wy = Wrap(gy, cells);
            // The hash takes the wrapped cell but the position below uses the unwrapped one, so a
            // point past the edge is an exact copy of the one on the opposite side. The margin of
            // 0.15 keeps points of adjacent cells from touching.
            float jx = 0.15f + 0.7f * Random01(seed, wx, wy);
            float jy = 0.15f + 0.7f * Random01(seed ^ 0x5bd1e995U, wx, wy);
            float pointX = (gx + jx) * cellSize;
            float pointY = (gy + jy) * cellSize;
            float distance = std::hypot(pointX - px, pointY - py);
            if (distance < result.nearest) {
                // The old nearest must move down before it is overwritten, or the second distance
                // would be lost.
                result.second = result.nearest;
                result.nearest = distance;
                result.nearestId = Hash(seed, wx, wy);
                result.offsetX = px - pointX;
                result.offsetY = py - pointY;
            } else if (distance < result.second) {
                result.second = distance;
            }
        }
    }
    return result;
}

}  // namespace atlas
