#pragma once
// The six cross-sections a tube can have and the bevelled caps that close its ends. Each template is made
// on first request and kept for the rest of the run; every tube of a shape shares it, read-only.
#include <array>
#include <vector>

#include "engine/Math.h"
#include "model/FreeformShapeData.h"

namespace GeometryTemplates {

using PolylineShape = ::PolylineShape;
// Three corners; the face points to where (t1 - t0) x (t2 - t0) points.
using Triangle = std::array<engine::Vector3, 3>;
using Triangles = std::vector<Triangle>;

struct PolylineTemplate {
    // The outline, counter-clockwise in the x-y plane (z = 0), about unit size.
    std::vector<engine::Vector3> pointCircuit;
    Triangles openingCap;  // closes the start of a tube, facing -z
    Triangles closingCap;  // closes the end of a tube, facing +z
};

// The cached template of a shape; nullptr for a value outside the enumeration.
const PolylineTemplate* GetPolylineTemplate(PolylineShape shape);
const PolylineTemplate& PolylineCircleTemplate();
const PolylineTemplate& PolylineSquareTemplate();
const PolylineTemplate& PolylineHexagonTemplate();
const PolylineTemplate& PolylineTriangleTemplate();
const PolylineTemplate& PolylineHeartTemplate();
const PolylineTemplate& PolylineStarTemplate();

PolylineTemplate GeneratePolylineTemplate(std::vector<engine::Vector3> circuit);
// n points (cos f, sin f, 0) at f = (i + 0.5) / n turns: the first corner sits half a step past the x axis.
std::vector<engine::Vector3> GenerateRegularPolygonCircuit(int n);
// 2n points at i / 2n turns, alternating radius 1.1 (tips, even i) and 0.7.
std::vector<engine::Vector3> GenerateRegularStarPolygonCircuit(int n);
// 4n triangles: a 45-degree bevel from the outline to a flat face 0.7071 in front of it (+z). The inner
// band's triangles with two equal corners are degenerate and kept, so every cap has the same count.
Triangles GeneratePolylineClosingCap(const std::vector<engine::Vector3>& circuit);
// The closing cap mirrored through z = 0, its triangles reversed so that they face -z.
Triangles GeneratePolylineOpeningCap(const std::vector<engine::Vector3>& circuit);

}  // namespace GeometryTemplates
