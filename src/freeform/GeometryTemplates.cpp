/*
 * Builds each cross-section as an outline of points, derives two end caps from it, and caches the
 * three together per shape. The closing cap is computed from the outline and the opening cap is
 * mirrored from the closing one, so both have the outline itself as their outer ring and meet the
 * tube's sides without a gap. Everything relies on the outline running counter-clockwise, since
 * the facing of the cap triangles follows from it.
 */
#include "freeform/GeometryTemplates.h"

#include <cmath>
#include <numbers>

namespace GeometryTemplates {
namespace {

using engine::Vector3;

// Serves both as the scale of the bevel's inner ring and as its height above the outline.
constexpr float kBevel = 0.70710677f;  // cos 45 degrees
constexpr float kStarTip = 1.1f;
constexpr float kStarNotch = 0.7f;
constexpr int kCircleCorners = 8;
constexpr int kStarTips = 5;

// A heart, point down: the right half from the bottom tip to the notch at the top, then its mirror.
std::vector<Vector3> HeartCircuit() {
    // The order is counter-clockwise like the generated outlines; reversing it would turn the cap
    // faces inward.
    return {
        {0.0f, -1.0f, 0.0f},      {0.492f, -0.485f, 0.0f},  {0.992f, -0.038f, 0.0f}, {0.846f, 0.707f, 0.0f},
        {0.271f, 0.774f, 0.0f},   {0.0f, 0.451f, 0.0f},     {-0.271f, 0.774f, 0.0f}, {-0.846f, 0.707f, 0.0f},
        {-0.992f, -0.038f, 0.0f}, {-0.492f, -0.485f, 0.0f},
    };
}

Vector3 OnCircle(float turns, float radius) {
    const float phi = turns * 2.0f * std::numbers::pi_v<float>;
    return {radius * std::cos(phi), radius * std::sin(phi), 0.0f};
}

}  // namespace

std::vector<Vector3> GenerateRegularPolygonCircuit(int n) {
    std::vector<Vector3> circuit;
    // The half step gives the square level sides: for n = 4 the first corner is at 0.125 turns, 45
    // degrees, near (0.707, 0.707).
    for (int i = 0; i < n; ++i) circuit.push_back(OnCircle((static_cast<float>(i) + 0.5f) / n, 1.0f));
    return circuit;
}

std::vector<Vector3> GenerateRegularStarPolygonCircuit(int n) {
    std::vector<Vector3> circuit;
    // Even and odd points alternate tip and notch, so five tips give ten points 36 degrees apart,
    // the first tip at (1.1, 0).
    for (int i = 0; i < 2 * n; ++i)
        circuit.push_back(OnCircle(static_cast<float>(i) / (2.0f * n), i % 2 == 0 ? kStarTip : kStarNotch));
    return circuit;
}

Triangles GeneratePolylineClosingCap(const std::vector<Vector3>& circuit) {
    const size_t n = circuit.size();
    const Vector3 front(0.0f, 0.0f, kBevel);
    std::vector<Vector3> rings[3];
    for (const Vector3& c : circuit) {
        // Ring 0 is the outline, ring 1 the outline shrunk and raised, and ring 2 the centre point
        // repeated n times, which lets one loop build both the bevel and the flat face.
        rings[0].push_back(c);
        rings[1].push_back(kBevel * c + front);
        rings[2].push_back(front);
    }
    Triangles cap;
    cap.reserve(4 * n);
    for (int r = 0; r < 2; ++r)
        for (size_t i = 0; i < n; ++i) {
            // Wraps the last corner back to the first, closing the ring.
            const size_t j = (i + 1) % n;
            cap.push_back({rings[r][i], rings[r][j], rings[r + 1][j]});
            // In the second band both ring 2 corners coincide, so this triangle has no area; the
            // eight-cornered circle still gets 4 * 8 = 32 triangles.
            cap.push_back({rings[r + 1][j], rings[r + 1][i], rings[r][i]});
        }
    return cap;
}

Triangles GeneratePolylineOpeningCap(const std::vector<Vector3>& circuit) {
    auto mirrored = [](Vector3 v) { return Vector3(v.x, v.y, -v.z); };
    Triangles cap = GeneratePolylineClosingCap(circuit);
    // Mirroring alone would leave the faces pointing into the tube, so the corner order is swapped
    // too. The new triangle is complete before it is assigned, so no corner is overwritten before
    // it is read.
    for (Triangle& t : cap) t = {mirrored(t[2]), mirrored(t[1]), mirrored(t[0])};
    return cap;
}

PolylineTemplate GeneratePolylineTemplate(std::vector<Vector3> circuit) {
    PolylineTemplate result;
    result.openingCap = GeneratePolylineOpeningCap(circuit);
    result.closingCap = GeneratePolylineClosingCap(circuit);
    // Moved last, because both caps are computed from the outline first.
    result.pointCircuit = std::move(circuit);
    return result;
}

// Function-local statics: made on first use, once, and kept until the program ends.
const PolylineTemplate& PolylineCircleTemplate() {
    static const PolylineTemplate t = GeneratePolylineTemplate(GenerateRegularPolygonCircuit(kCircleCorners));
    return t;
}
const PolylineTemplate& PolylineSquareTemplate() {
    static const PolylineTemplate t = GeneratePolylineTemplate(GenerateRegularPolygonCircuit(4));
    return t;
}
const PolylineTemplate& PolylineHexagonTemplate() {
    static const PolylineTemplate t = GeneratePolylineTemplate(GenerateRegularPolygonCircuit(6));
    return t;
}
const PolylineTemplate& PolylineTriangleTemplate() {
    static const PolylineTemplate t = GeneratePolylineTemplate(GenerateRegularPolygonCircuit(3));
    return t;
}
const PolylineTemplate& PolylineHeartTemplate() {
    static const PolylineTemplate t = GeneratePolylineTemplate(HeartCircuit());
    return t;
}
const PolylineTemplate& PolylineStarTemplate() {
    static const PolylineTemplate t = GeneratePolylineTemplate(GenerateRegularStarPolygonCircuit(kStarTips));
    return t;
}

// The pointer stays valid for the rest of the run, so a tube can hold it without owning it.
// Polyline::SetShape relies on the null result to ignore an unknown value.
const PolylineTemplate* GetPolylineTemplate(PolylineShape shape) {
    switch (shape) {
        case PolylineShape::Circle:
            return &PolylineCircleTemplate();
        case PolylineShape::Square:
            return &PolylineSquareTemplate();
        case PolylineShape::Hexagon:
            return &PolylineHexagonTemplate();
        case PolylineShape::Triangle:
            return &PolylineTriangleTemplate();
        case PolylineShape::Heart:
            return &PolylineHeartTemplate();
        case PolylineShape::Star:
            return &PolylineStarTemplate();
    }
    return nullptr;
}

}  // namespace GeometryTemplates
