/*
 * Pins down the integer vector, the axis and geometry helpers, and the block value types. The axis
 * helpers take no transform as an argument: they read the one last given to
 * Utilities::SetCurrentCreationTransform, which is state shared by the whole process. The plain
 * tests expect none to be registered, while RotatedCreationTest registers a turned creation before
 * each of its tests and removes it afterwards. A registration left behind would turn the axes that
 * later tests expect.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Scene.h"
#include "model/Block.h"
#include "model/Geometry.h"
#include "model/Vector3i.h"

namespace {

using engine::Vector3;

TEST(Vector3iTest, IndexerReadsAndWritesComponents) {
    Vector3i v(4, 5, 6);
    EXPECT_EQ(v[Vector3i::X_INDEX], 4);
    EXPECT_EQ(v[Vector3i::Y_INDEX], 5);
    EXPECT_EQ(v[Vector3i::Z_INDEX], 6);
    // Writing by plain number and comparing whole vectors fixes the order 0, 1, 2 as x, y, z.
    v[0] = -1, v[1] = -2, v[2] = -3;
    EXPECT_EQ(v, Vector3i(-1, -2, -3));
}

TEST(Vector3iTest, IndexerRejectsOtherIndices) {
    Vector3i v(1, 2, 3);
    // The const reference selects the reading overload, which has to check its index separately
    // from the writing one.
    const Vector3i& constant = v;
    for (int index : {3, -1, 100}) {
        try {
            v[index] = 7;
            // Reached only if the write did not throw; the loop then goes on to the other indices.
            ADD_FAILURE() << "index " << index << " was accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Invalid Vector3i index!");
        }
        EXPECT_THROW(static_cast<void>(constant[index]), std::out_of_range);
    }
    // The refused writes must not have touched any component.
    EXPECT_EQ(v, Vector3i(1, 2, 3));
}

// Truncation differs from rounding down for negatives: -7 / 2 is -3, not -4, and -0.5 becomes 0,
// not -1. Code that turns positions into cells must allow for this just below zero.
TEST(Vector3iTest, DivisionAndFloatConversionTruncateTowardZero) {
    EXPECT_EQ(Vector3i(-7, -7, -7) / 2, Vector3i(-3, -3, -3));
    EXPECT_EQ(Vector3i(7, -7, 1) / 2, Vector3i(3, -3, 0));
    EXPECT_EQ(Vector3i(Vector3(-0.5f, 0.5f, 2.99f)), Vector3i(0, 0, 2));
    EXPECT_EQ(Vector3i(Vector3(1.9f, -1.9f, -0.0f)), Vector3i(1, -1, 0));
    // 16777216 is 2 to the 24th, the end of the range in which a float holds every whole number
    // exactly.
    const Vector3 back = Vector3i(-3, 0, 16777216);
    EXPECT_EQ(back, Vector3(-3.0f, 0.0f, 16777216.0f));
}

// The lower corner belongs to the box and the upper one does not, so a box from 0 to 4 holds cells
// 0 to 3. One component outside is enough to fail.
TEST(Vector3iTest, IsWithinBoundsIsHalfOpen) {
    const Vector3i from(0, 0, 0), to(4, 4, 4);
    const std::pair<Vector3i, bool> cases[] = {
        {{3, 3, 3}, true},   {{0, 0, 0}, true},  {{4, 0, 0}, false},
        {{-1, 0, 0}, false}, {{0, 4, 0}, false}, {{0, 0, -1}, false},
    };
    for (const auto& [v, inside] : cases) EXPECT_EQ(v.IsWithinBounds(from, to), inside) << v.ToString();
}

TEST(Vector3iTest, Arithmetic) {
    const Vector3i a(1, -2, 3), b(4, 5, -6);
    EXPECT_EQ(a + b, Vector3i(5, 3, -3));
    EXPECT_EQ(a - b, Vector3i(-3, -7, 9));
    EXPECT_EQ(-a, Vector3i(-1, 2, -3));
    EXPECT_EQ(a * 3, Vector3i(3, -6, 9));
    EXPECT_EQ(3 * a, a * 3);
    EXPECT_EQ(Vector3i::Dot(a, b), 4 - 10 - 18);
    // Written out by component, this is (-3, 18, 13). The next check fixes the handedness: x cross
    // y gives +z.
    EXPECT_EQ(Vector3i::Cross(a, b), Vector3i(-2 * -6 - 3 * 5, 3 * 4 - 1 * -6, 1 * 5 - -2 * 4));
    EXPECT_EQ(Vector3i::Cross(Vector3i::right(), Vector3i::up()), Vector3i::forward());
    EXPECT_EQ(Vector3i::Min(a, b), Vector3i(1, -2, -6));
    EXPECT_EQ(Vector3i::Max(a, b), Vector3i(4, 5, 3));
    EXPECT_FLOAT_EQ(a.sqrMagnitude(), 14.0f);
    EXPECT_FLOAT_EQ(Vector3i::Distance(Vector3i(3, 4, 0), Vector3i::zero()), 5.0f);
    EXPECT_TRUE(a.Equals(Vector3i(1, -2, 3)));
    EXPECT_NE(a, b);

    // Scale and Set change the vector in place, so they work on a copy; a is still needed
    // unchanged below.
    Vector3i c = a;
    c.Scale(b);
    EXPECT_EQ(c, Vector3i(4, -10, -18));
    c.Set(7, 8, 9);
    EXPECT_EQ(c, Vector3i(7, 8, 9));
    EXPECT_EQ(a.ToString(), "(1, -2, 3)");
}

TEST(Vector3iTest, NamedConstants) {
    EXPECT_EQ(Vector3i::zero(), Vector3i(0, 0, 0));
    EXPECT_EQ(Vector3i::one(), Vector3i(1, 1, 1));
    EXPECT_EQ(Vector3i::right(), Vector3i(1, 0, 0));
    EXPECT_EQ(Vector3i::left(), Vector3i(-1, 0, 0));
    EXPECT_EQ(Vector3i::up(), Vector3i(0, 1, 0));
    EXPECT_EQ(Vector3i::down(), Vector3i(0, -1, 0));
    EXPECT_EQ(Vector3i::forward(), Vector3i(0, 0, 1));
    EXPECT_EQ(Vector3i::back(), Vector3i(0, 0, -1));
}

// One direction with the answers of the three lookups. The signed axis and the signed vector are
// separate fields because they disagree for the zero vector.
struct ClosestAxisCase {
    Vector3 direction;
    Axis axis;
    SignedAxis signedAxis;
    Vector3 signedVector;
};

// {1, 1, 0} goes to Y and {0, -1, -1} to Z. In {-2, 1, 1} the tie is between the smaller
// components and does not matter. Zero ties on all three and so gives Z, but the enum lookup says
// PosZ while the vector lookup points to -z; callers cannot swap one for the other there.
TEST(ClosestAxisTest, TiesGoToTheLaterAxisAndZeroHasTwoSigns) {
    const ClosestAxisCase cases[] = {
        {{1, 1, 0}, Axis::Y, SignedAxis::PosY, {0, 1, 0}},
        {{1, 0, 1}, Axis::Z, SignedAxis::PosZ, {0, 0, 1}},
        {{0, -1, -1}, Axis::Z, SignedAxis::NegZ, {0, 0, -1}},
        {{-2, 1, 1}, Axis::X, SignedAxis::NegX, {-1, 0, 0}},
        {{0.1f, -3, 2}, Axis::Y, SignedAxis::NegY, {0, -1, 0}},
        {{0, 0, 0}, Axis::Z, SignedAxis::PosZ, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        // Scaled by ten because the conversion truncates: {0.1, -3, 2} is shown as (1, -30, 20)
        // and keeps its small component.
        SCOPED_TRACE(Vector3i(c.direction * 10.0f).ToString());
        EXPECT_EQ(Utilities::GetClosestUnsignedAxis(c.direction), c.axis);
        EXPECT_EQ(Utilities::GetClosestSignedAxis(c.direction), c.signedAxis);
        EXPECT_EQ(Utilities::GetClosestSignedAxisVector(c.direction), c.signedVector);
    }
}

struct SignedAxisCase {
    SignedAxis signedAxis;
    Axis axis;
    int sign;
    Vector3i step;
};

TEST(SignedAxisTest, UnsignedAxisSignAndStep) {
    const SignedAxisCase cases[] = {
        {SignedAxis::PosX, Axis::X, 1, {1, 0, 0}},   {SignedAxis::PosY, Axis::Y, 1, {0, 1, 0}},
        {SignedAxis::PosZ, Axis::Z, 1, {0, 0, 1}},   {SignedAxis::NegX, Axis::X, -1, {-1, 0, 0}},
        {SignedAxis::NegY, Axis::Y, -1, {0, -1, 0}}, {SignedAxis::NegZ, Axis::Z, -1, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.signedAxis));
        EXPECT_EQ(Utilities::GetUnsignedAxis(c.signedAxis), c.axis);
        EXPECT_EQ(Utilities::GetSign(c.signedAxis), c.sign);
        // With no creation registered the step is the axis's own unit vector; RotatedCreationTest
        // covers the turned case.
        EXPECT_EQ(Utilities::GetSignedAxisVector(c.signedAxis), c.step);
    }
}

TEST(GeometryTest, WithinUnitCube) {
    // The cube runs from -1 to 1 on each axis with its surface included. The second argument
    // widens it: with 0.1, 1.05 is inside and 1.2 is not.
    EXPECT_TRUE(Utilities::WithinUnitCube({1, -1, 0.5f}, 0));
    EXPECT_FALSE(Utilities::WithinUnitCube({1.01f, 0, 0}, 0));
    EXPECT_FALSE(Utilities::WithinUnitCube({0, 0, -1.01f}, 0));
    EXPECT_TRUE(Utilities::WithinUnitCube({1.05f, 0, 0}, 0.1f));
    EXPECT_FALSE(Utilities::WithinUnitCube({1.2f, 0, 0}, 0.1f));
}

TEST(GeometryTest, WithinBlockVolumeAndNormal) {
    // Valid cells are 0 to size - 1, so 15 passes and 16 fails for a size of 16.
    EXPECT_TRUE(Utilities::WithinBlockVolume({0, 15, 15}, 16));
    EXPECT_FALSE(Utilities::WithinBlockVolume({16, 0, 0}, 16));
    EXPECT_FALSE(Utilities::WithinBlockVolume({0, -1, 0}, 16));
    // Cross(c - b, a - b) of (-1, 2, 0) and (-1, 0, 0), normalised: +z whatever the edge lengths.
    const Vector3 n = Utilities::CalculateNormal({0, 0, 0}, {1, 0, 0}, {0, 2, 0});
    // The raw cross product here is (0, 0, 2); only dividing by its length brings z to 1.
    EXPECT_NEAR(n.x, 0.0f, 1e-6f);
    EXPECT_NEAR(n.y, 0.0f, 1e-6f);
    EXPECT_NEAR(n.z, 1.0f, 1e-6f);
    // Reversing the order flips it.
    EXPECT_NEAR(Utilities::CalculateNormal({0, 2, 0}, {1, 0, 0}, {0, 0, 0}).z, -1.0f, 1e-6f);
}

// A creation turned a quarter about y (which takes +z to +x), moved and scaled: position and scale
// must play no part.
class RotatedCreationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& creation = scene.CreateGameObject("Creation").transform();
        creation.localRotation = engine::Euler(0, 90, 0);
        creation.localPosition = {5, -2, 7};
        creation.localScale = Vector3(2.5f);
        // Registers the address of a transform owned by the scene member, so the registration must
        // end before the fixture is destroyed.
        Utilities::SetCurrentCreationTransform(&creation);
    }
    // Runs before the scene member is destroyed, so no pointer to a dead transform stays
    // registered for the next test.
    void TearDown() override { Utilities::SetCurrentCreationTransform(nullptr); }

    engine::Scene scene;
};

// The steps must be whole units, with no trace of the 2.5 scale. A rotated float can end just
// short of 1, which the truncating conversion to Vector3i would turn into 0.
TEST_F(RotatedCreationTest, SignedAxisVectorTurnsIntoWorldOrientation) {
    const std::pair<SignedAxis, Vector3i> cases[] = {
        {SignedAxis::PosX, {0, 0, -1}}, {SignedAxis::NegX, {0, 0, 1}}, {SignedAxis::PosY, {0, 1, 0}},
        {SignedAxis::NegY, {0, -1, 0}}, {SignedAxis::PosZ, {1, 0, 0}}, {SignedAxis::NegZ, {-1, 0, 0}},
    };
    for (const auto& [axis, step] : cases)
        EXPECT_EQ(Utilities::GetSignedAxisVector(axis), step) << static_cast<int>(axis);
}

TEST_F(RotatedCreationTest, ClosestAxisIsTakenInTheCreationFrame) {
    // World +x is local +z, world +z is local -x; the vector stays in the local frame.
    EXPECT_EQ(Utilities::GetClosestSignedAxis({1, 0, 0}), SignedAxis::PosZ);
    EXPECT_EQ(Utilities::GetClosestUnsignedAxis({1, 0, 0}), Axis::Z);
    EXPECT_EQ(Utilities::GetClosestSignedAxisVector({1, 0, 0}), Vector3(0, 0, 1));
    // In the local frame this direction is about (-1, 0.1, 0.2), so the largest part is on
    // negative x.
    EXPECT_EQ(Utilities::GetClosestSignedAxis({0.2f, 0.1f, 1}), SignedAxis::NegX);
    EXPECT_EQ(Utilities::GetClosestSignedAxisVector({0.2f, 0.1f, 1}), Vector3(-1, 0, 0));
    EXPECT_EQ(Utilities::GetClosestSignedAxis({0, -1, 0}), SignedAxis::NegY);

    // The bare rotation is compared with a tolerance as it carries float error, while the axis
    // vectors above are exact.
    const Vector3 local = Utilities::InverseCreationRotation({1, 0, 0});
    EXPECT_NEAR(local.x, 0.0f, 1e-6f);
    EXPECT_NEAR(local.y, 0.0f, 1e-6f);
    EXPECT_NEAR(local.z, 1.0f, 1e-6f);
}

// The same inputs gave (0, 0, -1) and PosZ while the creation was registered. TearDown then passes
// null a second time, which has to be accepted.
TEST_F(RotatedCreationTest, UnregisteringRestoresTheWorldFrame) {
    Utilities::SetCurrentCreationTransform(nullptr);
    EXPECT_EQ(Utilities::GetSignedAxisVector(SignedAxis::PosX), Vector3i(1, 0, 0));
    EXPECT_EQ(Utilities::GetClosestSignedAxis({1, 0, 0}), SignedAxis::PosX);
}

TEST(BlockTest, ActiveExactlyWhenNotClear) {
    Block block;
    EXPECT_EQ(block.ColorCode(), ColorCode::Clear);
    EXPECT_FALSE(block.Active());
    // Starts at 1 to leave out Clear. The bound is the count of codes, so further kinds are
    // covered without a change here.
    for (int value = 1; value < kColorCodeCount; ++value) {
        block.SetColorCode(static_cast<ColorCode>(value));
        EXPECT_TRUE(block.Active()) << value;
    }
    block.SetColorCode(ColorCode::Clear);
    EXPECT_FALSE(block.Active());
    EXPECT_FALSE(Block(ColorCode::Clear).Active());
}

// Being liquid is a property of its own and does not follow from the material: lava is drawn
// opaque and still counts.
TEST(BlockTest, LiquidFollowsThePalette) {
    EXPECT_TRUE(Block(ColorCode::Water).Liquid());
    EXPECT_TRUE(Block(ColorCode::Lava).Liquid());
    EXPECT_FALSE(Block(ColorCode::Ice).Liquid());
    EXPECT_FALSE(Block().Liquid());
}

TEST(BlockTest, PositionBlockConstructors) {
    const PositionBlock a(ColorCode::Stone, Vector3i(1, 2, 3));
    const PositionBlock b(ColorCode::Stone, 1, 2, 3);
    // Equality alone could hide the same mistake in both constructors, so the fields of b are also
    // read one by one.
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.Position(), Vector3i(1, 2, 3));
    EXPECT_EQ(b.ColorCode(), ColorCode::Stone);
    EXPECT_TRUE(b.Active());
}

TEST(CalculateNormal, ExactAxisNormalsAndZeroForDegenerateTriangles) {
    EXPECT_EQ(Utilities::CalculateNormal({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), Vector3(0, 0, 1));
    // Axis-aligned faces of any size get exact unit normals.
    for (float side : {6.25f, 3.125f, 0.78125f, 100.0f})
        EXPECT_EQ(Utilities::CalculateNormal({0, 0, 0}, {0, 0, side}, {side, 0, side}), Vector3(0, 1, 0))
            << side;
    // The raw cross product is (0, -1, 1) with length about 1.414, so this checks the scaling for
    // a normal off the axes.
    const Vector3 slanted = Utilities::CalculateNormal({0, 0, 0}, {1, 0, 0}, {1, 1, 1});
    EXPECT_NEAR(glm::length(slanted), 1.0f, 1e-6f);
    // Degenerate: a line, a point, and a sliver whose cross product is below 0.00001.
    EXPECT_EQ(Utilities::CalculateNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), Vector3(0.0f));
    EXPECT_EQ(Utilities::CalculateNormal({3, 3, 3}, {3, 3, 3}, {3, 3, 3}), Vector3(0.0f));
    // Edges of 0.001 give a cross product of 0.000001, under the limit, so even a proper right
    // angle this small has no normal. Callers must be ready for a zero vector.
    EXPECT_EQ(Utilities::CalculateNormal({0, 0, 0}, {0.001f, 0, 0}, {0, 0.001f, 0}), Vector3(0.0f));
}

}  // namespace
