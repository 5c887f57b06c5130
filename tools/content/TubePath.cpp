/*
 * Prepares the points of a freeform tube in two steps: Smoothed adds points along a curve in cell
 * units, and ToCreationSpace then scales them to a box that runs from -1 to 1 on each axis.
 */
#include "content/TubePath.h"

#include <algorithm>

namespace content {
namespace {

// The curve is at p1 for t = 0 and at p2 for t = 1; p0 and p3 only shape the bend.
engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                           const engine::Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

std::vector<TubePoint> Smoothed(const std::vector<TubePoint>& points, int steps) {
    if (steps <= 1 || points.size() < 2) return points;
    std::vector<TubePoint> out;
    const int last = static_cast<int>(points.size()) - 1;
    // The ends have no outer neighbour, so the end point stands in for it.
    const auto at = [&](int i) { return points[static_cast<size_t>(std::clamp(i, 0, last))]; };
    for (int i = 0; i < last; ++i)
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            out.push_back({CatmullRom(at(i - 1).cell, at(i).cell, at(i + 1).cell, at(i + 2).cell, t),
                           at(i).radius + (at(i + 1).radius - at(i).radius) * t});
        }
    // Each span gives its start but not its end, so the last point is added here: 4 points with 3
    // steps make 3 * 3 + 1 = 10.
    out.push_back(points.back());
    return out;
}

Database::FreeformShape ToCreationSpace(const std::vector<TubePoint>& points, const Vector3i& size,
                                        ColorCode kind, PolylineShape shape) {
    Database::FreeformShape tube;
    tube.colorCode = kind;
    tube.shape = shape;
    const float edge = static_cast<float>(size.x);
    for (const TubePoint& p : points) {
        engine::Vector3 position;
        // The half cell moves from centres to edges: with a size of 16, -0.5 becomes -1 and 15.5
        // becomes 1.
        for (int axis = 0; axis < 3; ++axis)
            position[axis] = -1.0f + 2.0f * (p.cell[axis] + 0.5f) / static_cast<float>(size[axis]);
        tube.polylinePoints.push_back({position, p.radius * 2.0f / edge});
    }
    return tube;
}

}  // namespace content
