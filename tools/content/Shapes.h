#pragma once
// The solids of the model scripts as sets of cells. Each calls `put` once for every cell it covers, in
// its own coordinates; the script maps them into the model. A cell belongs to a round solid when its
// centre lies within the radius plus 0.4, which gives a radius of 1 a plus sign, 2 a 5 x 5 square
// without corners, and larger radii round discs.
#include <functional>

#include "model/Vector3i.h"

namespace content::shapes {

using CellSink = std::function<void(const Vector3i&)>;

struct Box {
    Vector3i from, to;  // inclusive, any order
};

enum class BoxPart { Solid, Faces, Sides, Edges };
void DrawBox(const Box& box, BoxPart part, const CellSink& put);

// An upright stack of discs from y0 to y1 whose radius runs from r0 to r1; rimOnly keeps the outer
// one-cell ring of each disc.
void DrawCone(float cx, float cz, int y0, int y1, float r0, float r1, bool rimOnly, const CellSink& put);
// A disc stack along the axis `along` (0 = x, 2 = z) from a0 to a1, centred on (c1, c2) in the two other
// axes in order (y then z for x, x then y for z).
void DrawLyingCylinder(int along, float c1, float c2, int a0, int a1, float r, const CellSink& put);
// An ellipsoid; upperHalfOnly keeps the cells at or above the centre's height.
void DrawEllipsoid(const engine::Vector3& centre, const engine::Vector3& radii, bool upperHalfOnly,
                   const CellSink& put);
void DrawLine(const Vector3i& from, const Vector3i& to, const CellSink& put);

// A fixed pseudo-random number from 0 to 99 for a cell, the same on every run.
int CellHash(const Vector3i& cell);

}  // namespace content::shapes
