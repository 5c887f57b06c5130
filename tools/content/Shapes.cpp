/*
 * Works out which cells belong to each solid and hands them one by one to the caller's sink,
 * without knowing the model. The round solids scan a range of cells given by Low and High and keep
 * those that pass a distance test. CellHash stands apart and gives the speckles their fixed
 * pattern.
 */
#include "content/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace content::shapes {
namespace {

// Radius 1 reaches 1.4, squared 1.96, so (1, 0) is in and (1, 1), at 2, is out. Radius 2 reaches
// 5.76 squared, which takes in (2, 1) at 5 but not (2, 2) at 8.
constexpr float kRoundingSlack = 0.4f;

bool InsideDisc(float dx, float dz, float r) {
    // A rim passes r - 1, which is negative for radii below 1; without this test the slack could
    // still count the centre as inner and leave a hole.
    if (r < 0.0f) return false;
    const float reach = r + kRoundingSlack;
    return dx * dx + dz * dz <= reach * reach;
}

// The range may be a cell too wide, as the distance test decides. Centre 7.5 and radius 2 scan 5
// to 10 and keep 6 to 9.
int Low(float centre, float r) {
    return static_cast<int>(std::floor(centre - r - kRoundingSlack));
}
int High(float centre, float r) {
    return static_cast<int>(std::ceil(centre + r + kRoundingSlack));
}

}  // namespace

void DrawBox(const Box& box, BoxPart part, const CellSink& put) {
    const Vector3i lo = Vector3i::Min(box.from, box.to);
    const Vector3i hi = Vector3i::Max(box.from, box.to);
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z) {
                const int onX = x == lo.x || x == hi.x;
                const int onY = y == lo.y || y == hi.y;
                const int onZ = z == lo.z || z == hi.z;
                // The sums count on how many axes the cell is at an end: one makes a face, two an
                // edge, three a corner. Sides leaves out y, so top and bottom stay open.
                const bool keep = part == BoxPart::Solid ||
                                  (part == BoxPart::Faces && onX + onY + onZ >= 1) ||
                                  (part == BoxPart::Sides && onX + onZ >= 1) ||
                                  (part == BoxPart::Edges && onX + onY + onZ >= 2);
                if (keep) put({x, y, z});
            }
}

void DrawCone(float cx, float cz, int y0, int y1, float r0, float r1, bool rimOnly, const CellSink& put) {
    const int step = y1 >= y0 ? 1 : -1;
    // The larger radius sets the scan for every disc, so the wider end is not cut off.
    const float reach = std::max(r0, r1);
    for (int y = y0;; y += step) {
        // A single disc has no height to divide by and takes r0. From radius 4 at y 0 to radius 0
        // at y 4, y 1 gets radius 3.
        const float t = y1 == y0 ? 0.0f : static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
        const float r = r0 + (r1 - r0) * t;
        for (int x = Low(cx, reach); x <= High(cx, reach); ++x)
            for (int z = Low(cz, reach); z <= High(cz, reach); ++z) {
                const float dx = static_cast<float>(x) - cx, dz = static_cast<float>(z) - cz;
                if (InsideDisc(dx, dz, r) && !(rimOnly && InsideDisc(dx, dz, r - 1.0f))) put({x, y, z});
            }
        if (y == y1) break;
    }
}

void DrawLyingCylinder(int along, float c1, float c2, int a0, int a1, float r, const CellSink& put) {
    for (int a = std::min(a0, a1); a <= std::max(a0, a1); ++a)
        for (int u = Low(c1, r); u <= High(c1, r); ++u)
            for (int v = Low(c2, r); v <= High(c2, r); ++v) {
                if (!InsideDisc(static_cast<float>(u) - c1, static_cast<float>(v) - c2, r)) continue;
                put(along == 0 ? Vector3i{a, u, v} : Vector3i{u, v, a});
            }
}

void DrawEllipsoid(const engine::Vector3& centre, const engine::Vector3& radii, bool upperHalfOnly,
                   const CellSink& put) {
    // The slack is added before dividing, so a radius of 0 does not divide by zero.
    const engine::Vector3 reach = radii + engine::Vector3(kRoundingSlack);
    for (int x = Low(centre.x, radii.x); x <= High(centre.x, radii.x); ++x)
        for (int y = Low(centre.y, radii.y); y <= High(centre.y, radii.y); ++y)
            for (int z = Low(centre.z, radii.z); z <= High(centre.z, radii.z); ++z) {
                if (upperHalfOnly && static_cast<float>(y) < centre.y) continue;
                const float dx = (static_cast<float>(x) - centre.x) / reach.x;
                const float dy = (static_cast<float>(y) - centre.y) / reach.y;
                const float dz = (static_cast<float>(z) - centre.z) / reach.z;
                if (dx * dx + dy * dy + dz * dz <= 1.0f) put({x, y, z});
            }
}

void DrawLine(const Vector3i& from, const Vector3i& to, const CellSink& put) {
    const Vector3i d = to - from;
    // The longest axis moves one cell per step, which leaves no gaps: (0, 0, 0) to (4, 2, 0) takes
    // 4 steps with y at 0, 1, 1, 2, 2.
    const int steps = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    for (int i = 0; i <= steps; ++i) {
        const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
        put({from.x + static_cast<int>(std::lround(static_cast<float>(d.x) * t)),
             from.y + static_cast<int>(std::lround(static_cast<float>(d.y) * t)),
             from.z + static_cast<int>(std::lround(static_cast<float>(d.z) * t))});
    }
}

// Unsigned arithmetic lets the products wrap without undefined behaviour. Changing a constant
// moves the speckles of every model that uses them.
int CellHash(const Vector3i& cell) {
    uint32_t h = static_cast<uint32_t>(cell.x) * 73856093u ^ static_cast<uint32_t>(cell.y) * 19349663u ^
                 static_cast<uint32_t>(cell.z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % 100u);
}

}  // namespace content::shapes
