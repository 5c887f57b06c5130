#pragma once
// The drawing of a working plane: its cross-section with a cube slightly larger than the build cube, so
// the outline stays visible just outside the blocks.
#include <array>
#include <cstdint>
#include <vector>

#include "editing/ActivitySurfacePlane.h"
#include "engine/Math.h"

namespace ActivitySurfaceCrossSection {

constexpr float kFaceHalfSize = 1.05f;
// Edge points are kept up to this far outside the unit cube: a little beyond the faces' 1.05.
constexpr float kEdgeMargin = 0.06f;

using Face = std::array<engine::Vector3, 4>;
using Faces = std::array<Face, 6>;

// Corners of the six faces of the cube of half-size 1.05: the +z face turned by (0,0,0), (90,0,0),
// (180,0,0), (270,0,0), (0,90,0) and (0,270,0) degrees.
Faces GenerateBoundingFaces();

struct Polygon {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<uint32_t> triangles;
    int segmentCount = 0;
};

// Each face crossed by the plane gives a segment of the outline; each segment becomes a fan triangle to
// the plane's centre point, once per side so the polygon shows from both.
Polygon Build(const Faces& faces, const Plane& plane);

}  // namespace ActivitySurfaceCrossSection
