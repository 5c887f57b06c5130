// The six outlines and their caps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "freeform/GeometryTemplates.h"

namespace {

using engine::Vector3;
using namespace GeometryTemplates;

// atan2 gives -180 to 180, and negative angles are moved up by a full turn: a point straight down
// is -90, so 270. A point just below the positive x axis comes out near 360, not 0.
float Degrees(const Vector3& v) {
    float d = glm::degrees(std::atan2(v.y, v.x));
    return d < 0 ? d + 360.0f : d;
}

// Twice the signed area of the outline: positive when it runs counter-clockwise.
float SignedArea(const std::vector<Vector3>& c) {
    float area = 0.0f;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vector3& a = c[i];
        const Vector3& b = c[(i + 1) % c.size()];
        // One cross product per edge, with the modulo above closing the last corner to the first.
        // The unit square from (0, 0) gives 0 + 1 + 1 + 0 = 2, twice its area.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// One row per shape. The regular polygons have all corners at radius 1 and start half a step
// round, 180 / n degrees: 22.5 for eight corners, 60 for three.
struct OutlineCase {
    PolylineShape shape;
    size_t points;
    float firstAngle;  // degrees
    float minRadius, maxRadius;
};

class OutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineTest, HasItsCornersCounterClockwiseAndCapsOfFourTrianglesPerCorner) {
    const OutlineCase& c = GetParam();
    const PolylineTemplate* t = GetPolylineTemplate(c.shape);
    // These two checks are ASSERTs because the lines below dereference t and read its first
    // corner.
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->pointCircuit.size(), c.points);
    EXPECT_NEAR(Degrees(t->pointCircuit[0]), c.firstAngle, 1e-3f);
    EXPECT_GT(SignedArea(t->pointCircuit), 0.0f);
    // Both start beyond the expected radii, so the first corner replaces them.
    float lo = 10.0f, hi = 0.0f;
    for (const Vector3& p : t->pointCircuit) {
        EXPECT_EQ(p.z, 0.0f);
        lo = std::min(lo, glm::length(p));
        hi = std::max(hi, glm::length(p));
    }
    EXPECT_NEAR(lo, c.minRadius, 1e-3f);
    EXPECT_NEAR(hi, c.maxRadius, 1e-3f);
    // Two bands of two triangles per corner make 4n, so 16 for the square.
    EXPECT_EQ(t->openingCap.size(), 4 * c.points);
    EXPECT_EQ(t->closingCap.size(), 4 * c.points);
    // Compares addresses, not contents: a second request must return the same object.
    EXPECT_EQ(t, GetPolylineTemplate(c.shape)) << "made once and reused";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutlineTest,
                         ::testing::Values(OutlineCase{PolylineShape::Circle, 8, 22.5f, 1.0f, 1.0f},
                                           OutlineCase{PolylineShape::Square, 4, 45.0f, 1.0f, 1.0f},
                                           OutlineCase{PolylineShape::Hexagon, 6, 30.0f, 1.0f, 1.0f},
                                           OutlineCase{PolylineShape::Triangle, 3, 60.0f, 1.0f, 1.0f},
                                           OutlineCase{PolylineShape::Heart, 10, 270.0f, 0.451f, 1.1025f},
                                           OutlineCase{PolylineShape::Star, 10, 0.0f, 0.7f, 1.1f}));

TEST(GeometryTemplatesTest, TheSquareIsAxisAlignedAndTheTriangleAndStarSitAsDrawn) {
    // Corners at 45 degrees on the unit circle have both coordinates at cos 45 = 0.7071 in size,
    // which puts the sides parallel to the axes.
    for (const Vector3& p : PolylineSquareTemplate().pointCircuit) {
        EXPECT_NEAR(std::abs(p.x), 0.70710677f, 1e-6f);
        EXPECT_NEAR(std::abs(p.y), 0.70710677f, 1e-6f);
    }
    const auto& triangle = PolylineTriangleTemplate().pointCircuit;
    EXPECT_NEAR(Degrees(triangle[1]), 180.0f, 1e-3f);
    EXPECT_NEAR(Degrees(triangle[2]), 300.0f, 1e-3f);
    const auto& star = PolylineStarTemplate().pointCircuit;
    for (size_t i = 0; i < star.size(); ++i) {
        // Ten corners lie 36 degrees apart, tips at even indices and notches at odd ones: corner 3
        // is at 108 degrees with radius 0.7.
        EXPECT_NEAR(Degrees(star[i]), 36.0f * i, 1e-3f);
        EXPECT_NEAR(glm::length(star[i]), i % 2 == 0 ? 1.1f : 0.7f, 1e-6f) << i;
    }
    // The heart's left half mirrors its right half.
    const auto& heart = PolylineHeartTemplate().pointCircuit;
    // Corner i pairs with 10 - i, from 1 and 9 to 4 and 6. Corner 0 has no partner and 5 would
    // pair with itself.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(heart[10 - i].x, -heart[i].x);
        EXPECT_FLOAT_EQ(heart[10 - i].y, heart[i].y);
    }
}

TEST(GeometryTemplatesTest, AnUnknownShapeHasNoTemplate) {
    // The two values lie just outside 0 to 5, one past each end.
    EXPECT_EQ(GetPolylineTemplate(static_cast<PolylineShape>(6)), nullptr);
    EXPECT_EQ(GetPolylineTemplate(static_cast<PolylineShape>(-1)), nullptr);
}

TEST(GeometryTemplatesTest, TheClosingCapBevelsToAFlatFaceInFrontThatFacesForward) {
    const std::vector<Vector3> circuit = GenerateRegularPolygonCircuit(6);
    const Triangles cap = GeneratePolylineClosingCap(circuit);
    ASSERT_EQ(cap.size(), 24u);
    int degenerate = 0;
    for (size_t t = 0; t < cap.size(); ++t) {
        for (const Vector3& v : cap[t]) {
            EXPECT_GE(v.z, 0.0f);
            EXPECT_LE(v.z, 0.70710677f + 1e-6f);
        }
        const Vector3 n = glm::cross(cap[t][1] - cap[t][0], cap[t][2] - cap[t][0]);
        // The cross product's length is twice the triangle's area, so it vanishes when two corners
        // coincide. Such a triangle has no direction to check.
        if (glm::length(n) < 1e-7f) {
            ++degenerate;
            EXPECT_GE(t, 12u) << "only the inner band meets at the centre";
            continue;
        }
        EXPECT_GT(n.z, 0.0f) << "triangle " << t << " faces forward";
        // The outer band also faces away from the axis.
        const Vector3 centroid = (cap[t][0] + cap[t][1] + cap[t][2]) / 3.0f;
        // Triangles 0 to 11 are the sloping outer band, two for each of six corners. The inner
        // band is flat, so its normal has no sideways part and the product would be 0.
        if (t < 12) {
            EXPECT_GT(glm::dot(Vector3(n.x, n.y, 0), Vector3(centroid.x, centroid.y, 0)), 0.0f);
        }
    }
    EXPECT_EQ(degenerate, 6) << "one triangle per corner has two corners at the centre";
    // Band 0 starts at the outline, band 1 ends at the centre of the front face.
    EXPECT_EQ(cap[0][0], circuit[0]);
    // Triangle 12 opens the inner band, and its last corner is the centre.
    EXPECT_EQ(cap[12][2], Vector3(0, 0, 0.70710677f));
}

TEST(GeometryTemplatesTest, TheOpeningCapIsTheClosingCapMirroredAndReversed) {
    const std::vector<Vector3> circuit = GenerateRegularStarPolygonCircuit(5);
    const Triangles closing = GeneratePolylineClosingCap(circuit);
    const Triangles opening = GeneratePolylineOpeningCap(circuit);
    ASSERT_EQ(opening.size(), closing.size());
    for (size_t t = 0; t < closing.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            // Mirroring z alone would leave the triangle facing into the tube; taking the corners
            // in reverse order turns it outwards again. Corner 0 here is the closing cap's corner
            // 2.
            const Vector3& c = closing[t][2 - k];
            // Changing a sign loses no precision, so exact equality holds without a tolerance.
            EXPECT_EQ(opening[t][k], Vector3(c.x, c.y, -c.z));
        }
    const Vector3 n = glm::cross(opening[0][1] - opening[0][0], opening[0][2] - opening[0][0]);
    EXPECT_LT(n.z, 0.0f) << "the opening cap faces backwards";
}

}  // namespace
