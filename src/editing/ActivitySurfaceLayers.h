#pragma once
// Cell layers along one axis of the build cube (-1..1 cut into `size` layers). Planes and handles snap
// to layer centres; the editor's depth slider uses the same mapping.
#include <algorithm>

namespace ActivitySurfaceLayers {

// The layer that holds a coordinate, clamped into the volume. Truncation toward zero, as everywhere in
// the grid code; the clamp catches the -1 side.
inline int LayerIndex(float position, int size) {
    const int index = static_cast<int>((position + 1.0f) * static_cast<float>(size) * 0.5f);
    return std::clamp(index, 0, std::max(size - 1, 0));
}

// Coordinate of the centre of a layer.
inline float LayerCenter(int index, int size) {
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
}

}  // namespace ActivitySurfaceLayers
