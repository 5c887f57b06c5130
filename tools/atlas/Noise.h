#pragma once
// Fixed-seed noise for the block art. Everything is a pure function of (seed, position), so the atlas
// comes out byte for byte the same on every machine and run. The smooth kinds wrap around the 16-pixel
// tile, so neighbouring blocks join without a seam.
#include <cstdint>

namespace atlas {

uint32_t Hash(uint32_t seed, int x, int y);
// Uniform in [0, 1).
float Random01(uint32_t seed, int x, int y);

// Smooth value noise in [0, 1] at pixel (x, y) of a tile split into `cells` lattice cells across,
// wrapping at the tile edge; `cellsY` lets the noise stretch (bark grain runs along the log).
float SmoothNoise(uint32_t seed, int x, int y, int cells, int cellsY = 0);
// The same at any position in pixel units (px, py), for lookups bent by another noise.
float SmoothNoiseAt(uint32_t seed, float px, float py, int cells, int cellsY = 0);
// Sum of octaves of SmoothNoise, from `cells` doubling each octave, each half as strong; in [0, 1].
float Fractal(uint32_t seed, int x, int y, int cells, int octaves);

// Distances (in pixels) from a pixel to the nearest and second-nearest of a wrapped set of jittered
// points, one per cell of a `cells` x `cells` grid: the basis of cracks and cobbles.
struct CellDistances {
    float nearest = 0;
    float second = 0;
    uint32_t nearestId = 0;  // identifies the nearest point's cell, to colour cells apart
    float offsetX = 0;       // from the nearest point to the pixel, to light each cell from one side
    float offsetY = 0;
};
CellDistances Cells(uint32_t seed, int x, int y, int cells);

}  // namespace atlas
