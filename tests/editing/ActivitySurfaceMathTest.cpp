// The plane maths under the working planes: layer snapping, plane ray casts, fade curves and the
// cross-section drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editing/ActivitySurfaceCrossSection.h"
#include "editing/ActivitySurfaceFade.h"
#include "editing/ActivitySurfaceLayers.h"
#include "editing/ActivitySurfacePlane.h"

namespace {

using engine::Vector3;

// Each component is compared on its own with an absolute tolerance, so a failure names the axis
// that differs. EXPECT rather than ASSERT lets one call report all three.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// The table agrees with (position + 1) / 2 * size, truncated and then clamped to 0..size - 1. For
// example -0.79 with size 10 gives 1.05 and so layer 1, while 1.0 gives 10, one past the end, and
// is clamped to 9. Positions outside -1..1 land in the nearest end layer instead of failing, and
// with size 1 the answer is layer 0.
TEST(ActivitySurfaceLayers, LayerIndexTruncatesAndClampsIntoTheVolume) {
    struct Case {
        float position;
        int size;
        int layer;
    } cases[] = {
        {-1.0f, 10, 0},   {0.0f, 10, 5},  {1.0f, 10, 9}, {-0.95f, 10, 0}, {-0.79f, 10, 1},
        {0.5f, 10, 7},    {0.95f, 10, 9}, {2.0f, 10, 9}, {-3.0f, 10, 0},  {0.0f, 16, 8},
        {0.999f, 16, 15}, {-1.0f, 16, 0}, {0.3f, 1, 0},  {-1.5f, 1, 0},   {0.06f, 32, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActivitySurfaceLayers::LayerIndex(c.position, c.size), c.layer)
            << "position " << c.position << " size " << c.size;
}

// Ten layers share the span -1..1, so each is 0.2 thick and its centre lies 0.1 inside its lower
// edge. Layer 7, for instance, is centred at -0.9 + 1.4 = 0.5.
TEST(ActivitySurfaceLayers, LayerCentresOfSizeTenAreTheOddTenths) {
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(ActivitySurfaceLayers::LayerCenter(i, 10), -0.9f + 0.2f * static_cast<float>(i), 1e-6f);
}

// LayerCenter and LayerIndex must stay inverses of each other. A centre is half a layer away from
// both borders, which leaves truncation room for float rounding: with size 64 that margin is 1/64.
// ASSERT stops at the first pair that breaks, so a wrong formula doesn't print thousands of
// failures.
TEST(ActivitySurfaceLayers, EveryLayerCentreSnapsBackToItsLayer) {
    for (int size = 1; size <= 64; ++size)
        for (int i = 0; i < size; ++i)
            ASSERT_EQ(ActivitySurfaceLayers::LayerIndex(ActivitySurfaceLayers::LayerCenter(i, size), size), i)
                << "size " << size << " layer " << i;
}

// The vector (0, 3, 4) has length 5, so the stored normal is (0, 0.6, 0.8). The plane is the set
// of points with dot(normal, p) + distance = 0, which makes distance -(1.2 + 2.4) = -3.6 here.
// With that sign, the point closest to the origin is 3.6 times the normal.
TEST(Plane, NormalIsNormalisedAndDistanceMakesThePlanePassThroughThePoint) {
    const Plane plane(Vector3(0, 3, 4), Vector3(1, 2, 3));
    ExpectNear(plane.normal, Vector3(0, 0.6f, 0.8f));
    EXPECT_NEAR(plane.distance, -(0.6f * 2 + 0.8f * 3), 1e-6f);
    EXPECT_NEAR(plane.GetDistanceToPoint(Vector3(1, 2, 3)), 0.0f, 1e-6f);
    ExpectNear(plane.ClosestPointToOrigin(), -plane.distance * plane.normal);
}

// Raycast yields an optional distance measured in world units, not in multiples of the direction
// passed in. The slanted ray drops by 1 along (1, -1, 0) and is expected at sqrt(2), the length of
// that path. A ray that starts on the plane counts as a miss, so a distance of zero is not a hit.
TEST(Plane, RaycastHitsOnlyInFrontOfTheOriginAndNeverAlongThePlane) {
    const Plane ground(Vector3(0, 1, 0), Vector3(0, 0.5f, 0));  // y = 0.5
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        bool hits;
        float distance;
    } cases[] = {
        {"straight down from above", {0, 2.5f, 0}, {0, -1, 0}, true, 2.0f},
        {"straight up from below", {0, -1.5f, 0}, {0, 1, 0}, true, 2.0f},
        {"slanted", {0, 1.5f, 0}, {1, -1, 0}, true, std::sqrt(2.0f)},
        {"pointing away", {0, 2.5f, 0}, {0, 1, 0}, false, 0},
        {"parallel above", {0, 2.5f, 0}, {1, 0, 0}, false, 0},
        {"parallel inside", {0, 0.5f, 0}, {0, 0, 1}, false, 0},
        {"starting on the plane", {3, 0.5f, 1}, {0, -1, 0}, false, 0},
    };
    for (const Case& c : cases) {
        const auto enter = ground.Raycast(engine::Ray(c.origin, c.direction));
        ASSERT_EQ(enter.has_value(), c.hits) << c.name;
        // The ASSERT above has already matched has_value() with hits, so the optional holds a
        // value when it is dereferenced here.
        if (c.hits) {
            EXPECT_NEAR(*enter, c.distance, 1e-5f) << c.name;
        }
    }
}

// A default-built curve has no keys to take a value from, so Evaluate has to answer zero for times
// before, at and after zero.
TEST(FadeCurve, AnEmptyCurveIsZeroEverywhere) {
    const FadeCurve empty;
    for (float t : {-10.0f, 0.0f, 0.25f, 1e6f}) EXPECT_EQ(empty.Evaluate(t), 0.0f);
}

// The arguments run start time, start value, end time, end value. Outside that span the nearer end
// value is held, and halfway through the result is the mean, (0.1 + 0.6) / 2 = 0.35.
TEST(FadeCurve, EaseInOutHoldsItsEndsAndEasesBetweenThem) {
    const FadeCurve fade = FadeCurve::EaseInOut(2.0f, 0.1f, 2.25f, 0.6f);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.0f), 0.1f);
    EXPECT_FLOAT_EQ(fade.Evaluate(2.0f), 0.1f);
    EXPECT_FLOAT_EQ(fade.Evaluate(2.125f), 0.35f);
    EXPECT_FLOAT_EQ(fade.Evaluate(2.25f), 0.6f);
    EXPECT_FLOAT_EQ(fade.Evaluate(100.0f), 0.6f);
    // Zero slope at both ends: a tiny step moves the value far less than a straight line would.
    const float step = 0.0025f, linearChange = 0.5f * step / 0.25f;
    // The step is a hundredth of the 0.25 span, so a straight line would move by 0.005 and the
    // limit is 0.0005. A cubic ease such as 3t² - 2t³ moves about 0.00015 there, well below it.
    EXPECT_LT(fade.Evaluate(2.0f + step) - 0.1f, linearChange / 10);
    EXPECT_LT(0.6f - fade.Evaluate(2.25f - step), linearChange / 10);
    float previous = fade.Evaluate(2.0f);
    for (int i = 1; i <= 100; ++i) {
        const float value = fade.Evaluate(2.0f + 0.0025f * static_cast<float>(i));
        // A hundred steps of 0.0025 cover the whole span. The value may stand still between
        // samples but must not fall, which rules out overshoot followed by a return.
        ASSERT_GE(value, previous);
        previous = value;
    }
}

// Start and end share the time 1.0, so there is no span to divide by. The end value is expected at
// 0.5 as well as at 1.5: the start value 0.8 does not show even before the shared time.
TEST(FadeCurve, AZeroDurationJumpsToTheTarget) {
    const FadeCurve fade = FadeCurve::EaseInOut(1.0f, 0.8f, 1.0f, 0.0f);
    EXPECT_EQ(fade.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(fade.Evaluate(1.5f), 0.0f);
}

TEST(ActivitySurfaceCrossSection, BoundingFacesAreTheSixFacesOfTheCubeOfHalfSizeOnePointZeroFive) {
    const auto faces = ActivitySurfaceCrossSection::GenerateBoundingFaces();
    std::vector<Vector3> outward;
    for (const auto& face : faces) {
        // A coordinate of magnitude 1.05 on all three axes means the point is a corner of the
        // cube, whichever face it belongs to.
        for (const Vector3& corner : face)
            for (int a = 0; a < 3; ++a) EXPECT_NEAR(std::abs(corner[a]), 1.05f, 1e-5f);
        // Averaging the four corners cancels the two axes that vary across the face and leaves
        // 1.05 on the third. Dividing by 1.05 and rounding turns that into a unit axis, the face's
        // outward direction.
        const Vector3 centre = (face[0] + face[1] + face[2] + face[3]) * 0.25f;
        outward.push_back(glm::round(centre / 1.05f));
        // The four corners of a face are distinct and go round it.
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(glm::length(face[j] - face[(j + 1) % 4]), 2.1f, 1e-5f);
    }
    // The order of the faces is checked too, not just the set of directions.
    const Vector3 expected[] = {{0, 0, 1}, {0, -1, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (int f = 0; f < 6; ++f) ExpectNear(outward[f], expected[f]);
}

TEST(ActivitySurfaceCrossSection, AHorizontalPlaneThroughTheCentreDrawsASquareOfSideTwoPointOne) {
    const auto faces = ActivitySurfaceCrossSection::GenerateBoundingFaces();
    const Plane plane(Vector3(0, 1, 0), Vector3(0, 0, 0));
    const auto polygon = ActivitySurfaceCrossSection::Build(faces, plane);
    EXPECT_EQ(polygon.segmentCount, 4);
    ASSERT_EQ(polygon.vertices.size(), 24u);
    ASSERT_EQ(polygon.triangles.size(), 24u);  // eight triangles
    ASSERT_EQ(polygon.normals.size(), 24u);
    // Both bounds start at the opposite extreme, so the first vertex replaces them and no initial
    // value survives into the result.
    Vector3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < polygon.vertices.size(); ++i) {
        // The triangles of the reverse side carry the plane's normal as well; they differ in
        // winding, not in normal.
        ExpectNear(polygon.normals[i], Vector3(0, 1, 0));
        EXPECT_NEAR(polygon.vertices[i].y, 0.0f, 1e-5f);
        lo = glm::min(lo, polygon.vertices[i]);
        hi = glm::max(hi, polygon.vertices[i]);
    }
    ExpectNear(lo, Vector3(-1.05f, 0, -1.05f));
    ExpectNear(hi, Vector3(1.05f, 0, 1.05f));
    // Each segment gives one triangle per side: (p0, p1, c) and (c, p1, p0).
    for (size_t s = 0; s < 4; ++s) {
        const auto& v = polygon.vertices;
        const size_t b = 6 * s;
        ExpectNear(v[b + 2], Vector3(0, 0, 0));
        ExpectNear(v[b + 3], v[b + 2]);
        ExpectNear(v[b + 4], v[b + 1]);
        ExpectNear(v[b + 5], v[b + 0]);
        // The outline segment runs along one side of the square.
        EXPECT_NEAR(glm::length(v[b + 1] - v[b]), 2.1f, 1e-4f);
    }
    // The indices simply count upwards: no vertex is shared between triangles, so each corner has
    // its own entry.
    for (size_t i = 0; i < polygon.triangles.size(); ++i) EXPECT_EQ(polygon.triangles[i], i);
}

TEST(ActivitySurfaceCrossSection, SegmentCountFollowsHowThePlaneCutsTheCube) {
    const auto faces = ActivitySurfaceCrossSection::GenerateBoundingFaces();
    struct Case {
        const char* name;
        Vector3 normal;
        Vector3 point;
        int segments;
    } cases[] = {
        {"diagonal through the centre: a hexagon", {1, 1, 1}, {0, 0, 0}, 6},
        {"off-centre axis plane", {0, 0, 1}, {0, 0, 0.7f}, 4},
        {"axis plane in the top cell layer", {0, 1, 0}, {0, 0.95f, 0}, 4},
        {"tilted about one axis: a rectangle", {0, 1, 2}, {0, 0, 0}, 4},
        {"corner cut: a triangle", {1, 1, 1}, {0.9f, 0.9f, 0.9f}, 3},
        {"outside the cube", {0, 1, 0}, {0, 1.5f, 0}, 0},
    };
    for (const Case& c : cases) {
        const Plane plane(c.normal, c.point);
        const auto polygon = ActivitySurfaceCrossSection::Build(faces, plane);
        EXPECT_EQ(polygon.segmentCount, c.segments) << c.name;
        EXPECT_EQ(polygon.vertices.size(), 6u * static_cast<size_t>(c.segments)) << c.name;
        for (const Vector3& v : polygon.vertices)
            EXPECT_NEAR(plane.GetDistanceToPoint(v), 0.0f, 1e-5f) << c.name;
    }
}

}  // namespace
