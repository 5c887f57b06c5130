// A tube's points, segments, caps and mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "freeform/support/TubeScene.h"

namespace {

using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

int ExpectedTriangles(size_t outline, int points) {
    const int n = static_cast<int>(outline);
    return points == 1 ? 8 * n : 8 * n + 2 * n * (points - 1) + 2 * n * (points - 2);
}

// A stroke that bends in all three directions.
std::vector<Vector3> Wiggle(int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i);
        points.push_back({0.1f * t, 0.05f * std::sin(t), 0.04f * std::cos(1.3f * t)});
    }
    return points;
}

struct CountCase {
    PolylineShape shape;
    int points;
};

class TriangleCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(TriangleCountTest, FollowsTheCapsSidesAndJoints) {
    TubeScene s;
    Polyline& tube = s.Tube(Wiggle(GetParam().points), GetParam().shape);
    EXPECT_TRUE(tube.Modified());
    s.Frame();
    EXPECT_FALSE(tube.Modified()) << "the frame rebuilt it";
    const engine::Mesh& mesh = *tube.Mesh();
    const int expected = ExpectedTriangles(tube.Template().pointCircuit.size(), GetParam().points);
    ASSERT_EQ(mesh.triangleCount(), expected);
    ASSERT_EQ(mesh.vertexCount(), 3 * expected) << "flat shading: no vertex is shared";
    ASSERT_EQ(mesh.subMeshCount(), 1);
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    for (int t = 0; t < expected; ++t) {
        const Vector3 n = mesh.normals()[3 * t];
        EXPECT_EQ(n, mesh.normals()[3 * t + 1]);
        EXPECT_EQ(n, mesh.normals()[3 * t + 2]);
        const float length = glm::length(n);
        EXPECT_TRUE(length == 0.0f || std::abs(length - 1.0f) < 1e-4f) << "triangle " << t;
    }
    EXPECT_EQ(static_cast<int>(tube.PolylineSegments().size()), GetParam().points - 1);
}

INSTANTIATE_TEST_SUITE_P(
    ShapesAndLengths, TriangleCountTest,
    ::testing::Values(CountCase{PolylineShape::Circle, 1}, CountCase{PolylineShape::Circle, 2},
                      CountCase{PolylineShape::Square, 3}, CountCase{PolylineShape::Hexagon, 7},
                      CountCase{PolylineShape::Triangle, 2}, CountCase{PolylineShape::Heart, 5},
                      CountCase{PolylineShape::Star, 12}));

TEST(PolylineTest, OnePointIsALensOfTwoCapsFacingAlongZ) {
    TubeScene s;
    const Vector3 p(0.2f, -0.1f, 0.3f);
    const float r = 0.25f;
    Polyline& tube = s.Tube({p}, PolylineShape::Square, r);
    s.Frame();
    const engine::Mesh& mesh = *tube.Mesh();
    ASSERT_EQ(mesh.triangleCount(), 8 * 4);
    float zMin = 1.0f, zMax = -1.0f;
    for (const Vector3& v : mesh.vertices()) {
        EXPECT_LE(glm::distance(v, p), r * 1.0001f);
        zMin = std::min(zMin, v.z - p.z);
        zMax = std::max(zMax, v.z - p.z);
    }
    EXPECT_NEAR(zMin, -0.70710677f * r, 1e-5f);
    EXPECT_NEAR(zMax, 0.70710677f * r, 1e-5f);
    // The first half is the opening cap (towards -z), the second the closing cap (towards +z).
    for (int t = 0; t < 32; ++t) {
        const Vector3 n = mesh.normals()[3 * t];
        if (n == Vector3(0.0f)) continue;
        if (t < 16)
            EXPECT_LT(n.z, 0.0f) << t;
        else
            EXPECT_GT(n.z, 0.0f) << t;
    }
}

TEST(PolylineTest, APointCloserThanTheRequiredDistanceIsDroppedAndOneExactlyThatFarIsTaken) {
    struct Case {
        float distance;
        bool taken;
    };
    for (const Case c : {Case{0.2499f, false}, Case{0.25f, true}, Case{0.3f, true}}) {
        TubeScene s;
        Polyline& tube = s.NewTube();
        tube.AddPoint({0, 0, 0}, 0.1f, 0.25f);
        tube.AddPoint({c.distance, 0, 0}, 0.1f, 0.25f);
        EXPECT_EQ(tube.PolylinePoints().size(), c.taken ? 2u : 1u) << c.distance;
    }
}

TEST(PolylineTest, PointsWithoutDirectionOrNumbersAreIgnored) {
    TubeScene s;
    Polyline& tube = s.NewTube();
    tube.AddPoint({0, 0, 0}, 0.1f, 0.0f);
    tube.AddPoint({0, 0, 0}, 0.1f, 0.0f);  // on top of the last: no direction
    tube.AddPoint({std::numeric_limits<float>::quiet_NaN(), 0, 0}, 0.1f, 0.0f);
    tube.AddPoint({1, 0, 0}, std::numeric_limits<float>::infinity(), 0.0f);
    EXPECT_EQ(tube.PolylinePoints().size(), 1u);
    s.Frame();
    for (const Vector3& v : tube.Mesh()->vertices()) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

TEST(PolylineTest, AStrokeAlongTheFirstSeamStillGetsARoundOutline) {
    // The first seam is (0, 0, 1): a stroke along z has no part of it across the stroke.
    TubeScene s;
    Polyline& tube = s.Tube({{0, 0, 0}, {0, 0, 0.5f}, {0, 0.1f, 0.9f}}, PolylineShape::Hexagon, 0.1f);
    s.Frame();
    for (const auto& segment : tube.PolylineSegments()) {
        EXPECT_NEAR(glm::length(segment.seam), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(segment.seam, glm::normalize(segment.b.position - segment.a.position)), 0.0f,
                    1e-5f);
        for (const Vector3& v : segment.verticesAroundA)
            EXPECT_NEAR(TubeScene::FromAxis(v, segment.a.position, segment.b.position), 0.1f, 1e-5f);
    }
    for (const Vector3& v : tube.Mesh()->vertices()) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

TEST(PolylineTest, AStraightSquareTubeHasFourFlatSidesOfTheSquaresWidth) {
    TubeScene s;
    const float r = 0.2f;
    const Vector3 a(0, 0, 0), b(1, 0, 0);
    Polyline& tube = s.Tube({a, b}, PolylineShape::Square, r);
    s.Frame();
    const auto& segment = tube.PolylineSegments().at(0);
    ASSERT_EQ(segment.verticesAroundA.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Vector3& corner = segment.verticesAroundA[i];
        const Vector3& next = segment.verticesAroundA[(i + 1) % 4];
        EXPECT_NEAR(TubeScene::FromAxis(corner, a, b), r, 1e-5f) << "edges run at the radius";
        EXPECT_NEAR(glm::distance(corner, next), 1.41421356f * r, 1e-5f) << "side " << i;
    }
    // Sides follow the opening cap (4n = 16 triangles): two triangles per side, one normal per side,
    // pointing away from the axis.
    const engine::Mesh& mesh = *tube.Mesh();
    for (int side = 0; side < 4; ++side) {
        const int t = 16 + 2 * side;
        const Vector3 n = mesh.normals()[3 * t];
        EXPECT_EQ(n, mesh.normals()[3 * (t + 1)]) << "side " << side << " is flat";
        EXPECT_NEAR(n.x, 0.0f, 1e-6f);
        const Vector3 corner = mesh.vertices()[3 * t];
        EXPECT_GT(glm::dot(n, Vector3(0, corner.y, corner.z)), 0.0f);
        EXPECT_NEAR(std::abs(n.y) + std::abs(n.z), 1.0f, 1e-5f) << "sides lie along the axes";
    }
}

TEST(PolylineTest, TheStarsTipsReachOnePointOneRadiiAndItsNotchesPointSeven) {
    TubeScene s;
    const float r = 0.3f;
    const Vector3 a(0, 0, 0), b(0.3f, 0.4f, 0.0f);
    Polyline& tube = s.Tube({a, b}, PolylineShape::Star, r);
    float lo = 10.0f, hi = 0.0f;
    for (const Vector3& v : tube.PolylineSegments().at(0).verticesAroundB) {
        lo = std::min(lo, TubeScene::FromAxis(v, a, b));
        hi = std::max(hi, TubeScene::FromAxis(v, a, b));
    }
    EXPECT_NEAR(hi, 1.1f * r, 1e-5f);
    EXPECT_NEAR(lo, 0.7f * r, 1e-5f);
}

// The twist of the outline about the stroke at each joint: the signed angle, about the new direction,
// between the previous seam carried over by the smallest turn from the old direction to the new one, and
// the seam the tube actually uses. A frame that does not spin has none.
std::vector<float> TwistDegrees(const std::vector<Polyline::PolylineSegment>& segments) {
    std::vector<float> twists;
    for (size_t k = 1; k < segments.size(); ++k) {
        const Vector3 f0 = glm::normalize(segments[k - 1].b.position - segments[k - 1].a.position);
        const Vector3 f1 = glm::normalize(segments[k].b.position - segments[k].a.position);
        const Vector3 axis = glm::cross(f0, f1);
        const float angle = std::atan2(glm::length(axis), glm::dot(f0, f1));
        const Vector3 carried = glm::length(axis) > 1e-9f
                                    ? glm::angleAxis(angle, glm::normalize(axis)) * segments[k - 1].seam
                                    : segments[k - 1].seam;
        const Vector3 actual = segments[k].seam;
        const float sine = glm::dot(glm::cross(carried, actual), f1);
        twists.push_back(glm::degrees(std::atan2(sine, glm::dot(carried, actual))));
    }
    return twists;
}

float AngleDegrees(const Vector3& a, const Vector3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// The part of the previous seam across the new direction, normalised.
Vector3 ProjectedSeam(const Vector3& previous, const Vector3& direction) {
    return glm::normalize(glm::cross(direction, glm::cross(previous, direction)));
}

TEST(PolylineTest, EachSeamIsThePartOfThePreviousOneAcrossItsSegment) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector3 planeNormal;  // of a flat stroke that keeps its outline still; zero otherwise
    };
    // Half circles on the creation's front plane (where strokes start), lying flat, and on a plane that
    // faces a camera above the creation, which the first seam (0, 0, 1) meets at a slant; two turns of a
    // helix, 60 points a turn; and sharp bends in space, where a turned seam and a projected one part most.
    const Vector3 tilted = glm::normalize(Vector3(0.0f, 0.371f, -0.928f));
    const Vector3 across = glm::normalize(glm::cross(tilted, Vector3(1, 0, 0)));
    std::vector<Vector3> front, flat, slanted, helix;
    for (int i = 0; i <= 40; ++i) {
        const float a = kPi * i / 40.0f;
        front.push_back({std::cos(a), std::sin(a), 0.0f});
        flat.push_back({std::cos(a), 0.0f, std::sin(a)});
        slanted.push_back(std::cos(a) * Vector3(1, 0, 0) + std::sin(a) * across);
    }
    for (int i = 0; i <= 120; ++i) {
        const float a = 2.0f * kPi * i / 60.0f;
        helix.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), 0.3f * a / (2.0f * kPi)});
    }
    const std::vector<Vector3> sharp = {{0, 0, 0}, {1, 0, 0.5f}, {1.3f, 0.8f, 0.7f}, {0.6f, 1.1f, 1.5f}};
    const std::vector<Case> cases = {{"front half circle", front, {0, 0, 1}},
                                     {"flat half circle", flat, {0, 1, 0}},
                                     {"slanted half circle", slanted, Vector3(0.0f)},
                                     {"helix", helix, Vector3(0.0f)},
                                     {"sharp bends", sharp, Vector3(0.0f)}};

    for (const Case& c : cases) {
        TubeScene s;
        const Polyline& tube = s.Tube(c.points, PolylineShape::Square, 0.05f);
        const auto& segments = tube.PolylineSegments();
        ASSERT_EQ(segments.size(), c.points.size() - 1) << c.name;
        EXPECT_LT(glm::distance(segments[0].seam, ProjectedSeam({0, 0, 1}, c.points[1] - c.points[0])), 1e-5f)
            << c.name << ": the first seam starts from (0, 0, 1)";
        for (size_t k = 1; k < segments.size(); ++k) {
            const Vector3 direction = segments[k].b.position - segments[k].a.position;
            EXPECT_LT(glm::distance(segments[k].seam, ProjectedSeam(segments[k - 1].seam, direction)), 1e-5f)
                << c.name << " joint " << k;
            // No seam turns further than the stroke does at that joint.
            const float bend =
                AngleDegrees(segments[k - 1].b.position - segments[k - 1].a.position, direction);
            EXPECT_LE(AngleDegrees(segments[k - 1].seam, segments[k].seam), bend + 1e-2f)
                << c.name << " joint " << k;
            if (c.planeNormal != Vector3(0.0f)) {
                EXPECT_NEAR(AngleDegrees(segments[k].seam, c.planeNormal),
                            AngleDegrees(segments[0].seam, c.planeNormal), 0.01f)
                    << c.name << " joint " << k << ": the outline keeps its angle to the plane";
                EXPECT_NEAR(TwistDegrees(segments)[k - 1], 0.0f, 0.01f) << c.name << " joint " << k;
            }
        }
    }
}

TEST(PolylineTest, ASeamAlongTheNextSegmentIsTurnedWithTheStroke) {
    // The first segment runs along x under the seam (0, 0, 1); the second turns straight up that seam,
    // where the seam has no part across it.
    TubeScene s;
    Polyline& tube = s.Tube({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0.5f, 1.5f}}, PolylineShape::Hexagon, 0.1f);
    s.Frame();
    const auto& segments = tube.PolylineSegments();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_LT(glm::distance(segments[0].seam, Vector3(0, 0, 1)), 1e-6f);
    // Turned by the bend's quarter turn about -y, as the outline would be by bending the tube.
    EXPECT_LT(glm::distance(segments[1].seam, Vector3(-1, 0, 0)), 1e-6f);
    EXPECT_FLOAT_EQ(TwistDegrees(segments)[0], 0.0f);
    // After the turn the next joint projects again.
    EXPECT_LT(glm::distance(segments[2].seam, ProjectedSeam(segments[1].seam, {0, 0.5f, 0.5f})), 1e-6f);
    for (const auto& segment : segments)
        for (const Vector3& v : segment.verticesAroundB)
            EXPECT_NEAR(TubeScene::FromAxis(v, segment.a.position, segment.b.position), 0.1f, 1e-5f);
    for (const Vector3& v : tube.Mesh()->vertices()) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

TEST(PolylineTest, TheCapsCloseTheEndsOfTheSidesWithoutAGap) {
    TubeScene s;
    Polyline& tube = s.Tube(Wiggle(6), PolylineShape::Heart, 0.07f);
    const auto& segments = tube.PolylineSegments();
    const size_t n = tube.Template().pointCircuit.size();
    ASSERT_TRUE(tube.OpeningCap() && tube.ClosingCap());
    for (size_t i = 0; i < n; ++i) {
        // Band 0 of each cap starts on the outline: corner 0 of its triangle 2i.
        const Vector3 closingRing = (*tube.ClosingCap())[2 * i][0];
        EXPECT_LT(glm::distance(closingRing, segments.back().verticesAroundB[i]), 1e-5f) << i;
        // The opening cap is reversed: its outline corner is the last of triangle 2i.
        const Vector3 openingRing = (*tube.OpeningCap())[2 * i][2];
        EXPECT_LT(glm::distance(openingRing, segments.front().verticesAroundA[i]), 1e-5f) << i;
    }
}

TEST(PolylineTest, ATubeOfAnotherShapeLeavesTheFirstTubeAsItWas) {
    TubeScene s;
    Polyline& first = s.Tube({{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}}, PolylineShape::Square);
    s.Frame();
    const std::vector<Vector3> before = first.Mesh()->vertices();
    Polyline& second = s.Tube({{0, 0, 1}, {0.5f, 0, 1}}, PolylineShape::Star);
    first.AddPoint({0.5f, 1.0f, 0}, 0.1f, 0.0f);
    s.Frame();  // both rebuild in this frame
    EXPECT_EQ(first.Shape(), PolylineShape::Square);
    EXPECT_EQ(&first.Template(), &GeometryTemplates::PolylineSquareTemplate());
    EXPECT_EQ(&second.Template(), &GeometryTemplates::PolylineStarTemplate());
    EXPECT_EQ(first.Mesh()->triangleCount(), ExpectedTriangles(4, 4));
    EXPECT_EQ(second.Mesh()->triangleCount(), ExpectedTriangles(10, 2));
    // The part drawn before is unchanged; only the new segment, its joint and the closing cap differ.
    const size_t kept = 3 * (4 * 4 + 2 * 4 * 2 + 2 * 4);  // opening cap, two sides, one joint
    ASSERT_GT(first.Mesh()->vertices().size(), kept);
    for (size_t i = 0; i < kept; ++i) EXPECT_EQ(first.Mesh()->vertices()[i], before[i]) << i;
}

TEST(PolylineTest, ChangingTheShapeAfterDrawingLaysTheWholeStrokeWithTheNewOutline) {
    TubeScene s;
    Polyline& tube = s.Tube(Wiggle(4), PolylineShape::Hexagon);
    tube.SetShape(PolylineShape::Triangle);
    s.Frame();
    EXPECT_EQ(tube.PolylinePoints().size(), 4u);
    EXPECT_EQ(tube.Mesh()->triangleCount(), ExpectedTriangles(3, 4));
    for (const auto& segment : tube.PolylineSegments()) EXPECT_EQ(segment.verticesAroundA.size(), 3u);
}

TEST(PolylineTest, RaysHitTheRebuiltSurfaceFromEverySide) {
    TubeScene s;
    const float r = 0.1f;
    Polyline& tube = s.Tube({{0, 0, 0}, {0.5f, 0, 0}}, PolylineShape::Circle, r);
    s.Frame();
    // A point added now is part of the surface only after the next frame's rebuild.
    tube.AddPoint({1.0f, 0, 0}, r, 0.0f);
    EXPECT_FALSE(TubeScene::Cast(tube, {0.75f, 0, -1}, {0.75f, 0, 0}));
    s.Frame();
    for (float x : {0.25f, 0.75f})
        for (int k = 0; k < 16; ++k) {
            const float a = 2.0f * kPi * (k + 0.3f) / 16.0f;
            const Vector3 out(0.0f, std::cos(a), std::sin(a));
            const auto hit = TubeScene::Cast(tube, Vector3(x, 0, 0) + out, {x, 0, 0});
            ASSERT_TRUE(hit) << "x " << x << " direction " << k;
            const float fromAxis = TubeScene::FromAxis(hit->point, {0, 0, 0}, {1, 0, 0});
            EXPECT_GE(fromAxis, r * std::cos(kPi / 8.0f) - 1e-5f);
            EXPECT_LE(fromAxis, r + 1e-5f);
            EXPECT_GT(glm::dot(hit->normal, out), 0.0f) << "the hit face looks back at the ray";
        }
    // The caps are surface too, and the ray from inside finds no front face.
    EXPECT_TRUE(TubeScene::Cast(tube, {2, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(TubeScene::Cast(tube, {0.5f, 0, 0}, {0.5f, 1, 0}));
}

TEST(PolylineTest, TheMeshIsBuiltInTheObjectsFrameSoTheTubeShowsWhereItWasDrawn) {
    TubeScene s;
    Polyline& tube = s.Tube({{0, 0, 0}, {0.5f, 0, 0}}, PolylineShape::Hexagon, 0.1f);
    tube.transform().localPosition = {1, 2, 3};
    s.Frame();
    const engine::Bounds& local = tube.Mesh()->bounds();
    EXPECT_NEAR(local.Center().x, 0.25f - 1.0f, 1e-5f);
    EXPECT_NEAR(local.Center().y, -2.0f, 1e-5f);
    EXPECT_TRUE(TubeScene::Cast(tube, {0.25f, 0, -1}, {0.25f, 0, 0}));
}

}  // namespace
