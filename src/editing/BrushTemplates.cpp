/*
 * Builds the brush offsets by scanning a cube or square around the centre and, for the round
 * brushes, keeping what lies within a squared distance. A radius of 0 or less gives an empty list.
 */
#include "editing/BrushTemplates.h"

namespace BrushTemplates {
namespace {
// The limit is truncated so that it compares with whole squared distances. For a disc of radius 3
// it is 2.25² = 5.0625, cut to 5: offset (2, 0, 1) is in, (2, 0, 2) with 8 is out.
int Limit(int radius, float roundness) {
    const float reach = static_cast<float>(radius) - roundness;
    return static_cast<int>(reach * reach);
}
}  // namespace

std::vector<Vector3i> Sphere(int radius, float roundness) {
    const int limit = Limit(radius, roundness);
    std::vector<Vector3i> offsets;
    for (int i = 1 - radius; i < radius; ++i)
        for (int j = 1 - radius; j < radius; ++j)
            for (int k = 1 - radius; k < radius; ++k)
                if (i * i + j * j + k * k <= limit) offsets.emplace_back(i, j, k);
    return offsets;
}

std::vector<Vector3i> Disc(int radius) {
    const int limit = Limit(radius, 0.75f);
    std::vector<Vector3i> offsets;
    for (int i = 1 - radius; i < radius; ++i)
        for (int j = 1 - radius; j < radius; ++j)
            if (i * i + j * j <= limit) offsets.emplace_back(i, 0, j);
    return offsets;
}

std::vector<Vector3i> Cube(int radius) {
    std::vector<Vector3i> offsets;
    for (int i = 1 - radius; i < radius; ++i)
        for (int j = 1 - radius; j < radius; ++j)
            for (int k = 1 - radius; k < radius; ++k) offsets.emplace_back(i, j, k);
    return offsets;
}

}  // namespace BrushTemplates
