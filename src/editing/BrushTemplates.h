#pragma once
// Cell offsets of the brushes around their centre cell. The order is part of the behaviour: a stroke
// records its changes in template order.
#include <vector>

#include "model/Vector3i.h"

namespace BrushTemplates {

// Offsets (i, j, k), each from 1 - radius to radius - 1, with i² + j² + k² <= truncate((radius -
// roundness)²); i outermost, k innermost.
std::vector<Vector3i> Sphere(int radius, float roundness);
// Offsets (i, 0, j) with i and j from 1 - radius to radius - 1 and i² + j² <= truncate((radius - 0.75)²);
// i outermost.
std::vector<Vector3i> Disc(int radius);
// Every offset of the cube of edge 2 * radius - 1; i outermost, k innermost.
std::vector<Vector3i> Cube(int radius);

}  // namespace BrushTemplates
