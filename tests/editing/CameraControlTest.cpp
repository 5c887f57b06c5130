// The editor camera's orbit, zoom and pose, on the main camera of a creation scene.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/CameraControl.h"
#include "editing/support/EditingFixture.h"
#include "engine/Light.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

// Works on the numbers of the pose and the projection, so unlike the capture tests it creates no
// graphics context or renderer of its own.
struct CameraControlTest : ::testing::Test {
    EditingFixture f;
    CameraControl* control = nullptr;

    CameraControlTest() {
        // The light is in the scene under the expected name before the control is added; the first
        // test requires DirectionalLight() to return this very object.
        engine::GameObject& light = f.scene.CreateGameObject(CameraControl::kLightName);
        light.AddComponent<engine::Light>();
        control = &f.camera->gameObject().AddComponent<CameraControl>();
        // Handed over after creation. The test from below the ground relies on these two
        // references.
        control->showcaseBase = f.showcase->baseBox;
        control->showcaseGround = &f.ground->gameObject();
    }

    Vector3 Offset() const { return f.camera->transform().position() - control->center; }
    // Angle from straight up, and azimuth in the x-z plane.
    float Polar() const {
        // Runs from 0 straight above the centre through pi / 2 at its height to pi straight below,
        // so a larger value means a lower camera.
        const Vector3 r = Offset();
        return std::atan2(std::hypot(r.x, r.z), r.y);
    }
    // Jumps from pi to -pi behind the negative x axis, so azimuths are compared through
    // AngleDifference and not subtracted directly.
    float Azimuth() const { return std::atan2(Offset().z, Offset().x); }
    // The camera looks at the centre: its forward axis points there.
    void ExpectLooksAtCenter() const {
        const Vector3 toCenter = glm::normalize(control->center - f.camera->transform().position());
        // The dot product of two unit vectors is the cosine of the angle between them; 0.99999
        // allows about a quarter of a degree.
        EXPECT_GT(glm::dot(toCenter, f.camera->transform().forward()), 0.99999f);
    }
    // Where a world point lands on screen through the zoomed projection.
    Vector2 Screen(const Vector3& world) const { return Vector2(f.camera->WorldToScreenPoint(world)); }
};

// Wraps the difference into -pi to pi. For a = 3.1 and b = -3.1 the plain difference is 6.2, but
// the result is -0.083, the short way round. The added 3 pi keeps the argument of fmod positive,
// which holds as long as a - b is above -3 pi.
float AngleDifference(float a, float b) {
    float d = std::fmod(a - b + 3 * kPi, 2 * kPi) - kPi;
    return d;
}

TEST_F(CameraControlTest, CreationMeasuresTheRadiusTurnsByTwentyFiveDegreesAndRecordsThatPose) {
    // Offset of the camera from the centre before the control turns it; its length, about 4.32,
    // becomes the orbit radius.
    const Vector3 authored(0.3f, 1.6f, -4.0f);
    EXPECT_FLOAT_EQ(control->radius, glm::length(authored));
    EXPECT_EQ(control->AttachedCamera(), f.camera);
    ASSERT_NE(control->DirectionalLight(), nullptr);
    EXPECT_EQ(&control->DirectionalLight()->gameObject(), f.scene.Find(CameraControl::kLightName));
    EXPECT_FLOAT_EQ(control->DefaultFieldOfView(), 60.0f);

    // The offset starts about 68.2 degrees from straight up, so after the turn it is about 43.2.
    // The azimuth goes from about -85.7 to -60.7 degrees.
    const float authoredPolar = std::atan2(std::hypot(authored.x, authored.z), authored.y);
    const float authoredAzimuth = std::atan2(authored.z, authored.x);
    EXPECT_NEAR(Polar(), authoredPolar - 25 * kPi / 180, 1e-4f) << "25 degrees higher";
    EXPECT_NEAR(AngleDifference(Azimuth(), authoredAzimuth), 25 * kPi / 180, 1e-4f);
    EXPECT_NEAR(glm::length(Offset()), control->radius, 1e-4f);
    ExpectLooksAtCenter();
    // Exact equality: the start pose is recorded after the turn, not before it, and ResetCamera
    // returns to it.
    EXPECT_EQ(control->StartPosition(), f.camera->transform().position());
    EXPECT_EQ(control->StartRotation(), f.camera->transform().rotation());
}

TEST_F(CameraControlTest, OrbitKeepsTheDistanceAndLooksAtTheCentre) {
    struct Case {
        // The cases build on each other without a reset. The polar angle goes from about 43 to 63,
        // 43, 73 and 63 degrees, so it never meets the limit at a pole and each change must arrive
        // in full.
        float h, v;
    } cases[] = {{10, 0}, {-45, 0}, {0, 20}, {0, -20}, {170, 30}, {-360, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
        const float polar = Polar(), azimuth = Azimuth();
        control->RotateAboutCenter(c.h, c.v);
        EXPECT_NEAR(glm::length(Offset()), control->radius, 1e-4f);
        EXPECT_NEAR(Polar(), polar + c.v * kPi / 180, 1e-4f);
        EXPECT_NEAR(AngleDifference(Azimuth(), azimuth + c.h * kPi / 180), 0.0f, 1e-4f);
        ExpectLooksAtCenter();
    }
}

TEST_F(CameraControlTest, OrbitingPastEitherPoleStopsAThousandthOfARadianShort) {
    // Far more than the 43 degrees left to the top, so the limit decides. At the pole itself x and
    // z would both be 0 and the azimuth would be lost.
    control->RotateAboutCenter(0, -500);
    // The horizontal distance is radius * sin(polar), which float keeps exactly near the pole.
    EXPECT_NEAR(std::hypot(Offset().x, Offset().z) / control->radius, std::sin(0.001f), 2e-6f);
    EXPECT_GT(Offset().y, 0.0f);
    ExpectLooksAtCenter();
    control->RotateAboutCenter(0, -10);
    EXPECT_NEAR(std::hypot(Offset().x, Offset().z) / control->radius, std::sin(0.001f), 2e-6f)
        << "pushing further changes nothing";

    control->RotateAboutCenter(0, 1000);
    EXPECT_NEAR(std::hypot(Offset().x, Offset().z) / control->radius, std::sin(0.001f), 2e-6f);
    // The horizontal distance is the same near both poles; only the sign of y tells that the
    // camera is now at the bottom.
    EXPECT_LT(Offset().y, 0.0f);
    ExpectLooksAtCenter();
}

TEST_F(CameraControlTest, ZoomKeepsTheChosenPixelInPlaceAndStaysWithinItsLimits) {
    struct Case {
        // Applied one after the other, so they multiply: 2 * 2 = 4 and 1.5 * 0.8 = 1.2. 20 and 4 *
        // 4 * 4 = 64 both end at the upper limit of 15.
        std::vector<float> multipliers;
        Vector2 pixel;
        float factor;
    } cases[] = {
        {{2}, {500, 400}, 2},   {{2}, {800, 200}, 2},        {{2, 2}, {300, 650}, 4},
        {{20}, {700, 500}, 15}, {{4, 4, 4}, {250, 300}, 15}, {{1.5f, 0.8f}, {600, 600}, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pixel " << c.pixel.x << "," << c.pixel.y << " factor " << c.factor);
        // Without the reset the factor of the previous case would multiply into this one.
        control->ResetCamera();
        // A world point under the pixel, well in front of the camera.
        const Vector3 point = f.camera->ScreenToWorldPoint(Vector3(c.pixel, 3.0f));
        for (float m : c.multipliers) {
            // Checked after each multiplier, so the pixel must also hold on the step that runs
            // into the limit, where the factor grows by less than was asked for.
            control->ZoomIntoPixel(m, c.pixel);
            control->ApplyZoomEffects();
            const Vector2 at = Screen(point);
            EXPECT_NEAR(at.x, c.pixel.x, 0.05f);
            EXPECT_NEAR(at.y, c.pixel.y, 0.05f);
        }
        EXPECT_NEAR(control->zoomFactor, c.factor, 1e-4f);
    }
}

TEST_F(CameraControlTest, ZoomingOutBelowOneStopsAtTheMinimumAndRecentresTheImage) {
    control->ZoomIntoPixel(3, {900, 100});
    control->ApplyZoomEffects();
    // Makes sure there is a shift to lose, otherwise the check below would prove nothing.
    ASSERT_NE(control->zoomCenter, Vector2(0.0f));
    // 3 * 0.1 = 0.3 would fall below the minimum.
    control->ZoomIntoPixel(0.1f, {900, 100});
    EXPECT_FLOAT_EQ(control->zoomFactor, CameraControl::ZoomFactorMin);
    control->ApplyZoomEffects();
    EXPECT_EQ(control->zoomCenter, Vector2(0.0f)) << "at factor 1 or less the image cannot be shifted";
    // The centre of the creation is in the middle of the screen again.
    control->ResetCamera();
    const Vector2 middle = Screen(control->center);
    // The pixel lies well off the middle, yet it must not pull the image towards it once the
    // factor is below 1.
    control->ZoomIntoPixel(0.5f, {100, 700});
    control->ApplyZoomEffects();
    EXPECT_NEAR(glm::length(Screen(control->center) - middle), 0.0f, 0.01f);
}

TEST_F(CameraControlTest, TheZoomScalesAndShiftsNormalisedDeviceCoordinates) {
    control->zoomFactor = 3;
    // With a factor of 3 each axis may shift by up to 2, so both values pass through unclamped.
    control->zoomCenter = {0.5f, -1.5f};
    control->ApplyZoomEffects();
    const engine::Matrix4x4 zoomed = f.camera->projectionMatrix();
    f.camera->ResetProjectionMatrix();
    const engine::Matrix4x4 plain = f.camera->projectionMatrix();
    // Points in view space, where the camera looks along negative z. Dividing by w gives the
    // device coordinates, in which the zoom is a plain scale and shift at every depth.
    for (const Vector3& p : {Vector3(0.2f, -0.3f, -5), Vector3(-1, 2, -3), Vector3(0.5f, 0.5f, -10)}) {
        const engine::Vector4 a = zoomed * engine::Vector4(p, 1), b = plain * engine::Vector4(p, 1);
        const Vector2 ndcA = Vector2(a) / a.w, ndcB = Vector2(b) / b.w;
        EXPECT_NEAR(ndcA.x, 3 * ndcB.x + 0.5f, 1e-4f);
        EXPECT_NEAR(ndcA.y, 3 * ndcB.y - 1.5f, 1e-4f);
    }

    // Shifts beyond what the factor allows are clamped to factor - 1 on each axis.
    control->zoomFactor = 2;
    // The scaled image spans -2 to 2 and must still cover the screen's -1 to 1, so the shift may
    // be at most 1: 4 becomes 1 and -0.25 stays.
    control->zoomCenter = {4, -0.25f};
    control->ApplyZoomEffects();
    EXPECT_EQ(control->zoomCenter, Vector2(1, -0.25f));
    control->zoomFactor = 40;
    control->ApplyZoomEffects();
    EXPECT_FLOAT_EQ(control->zoomFactor, CameraControl::ZoomFactorMax);
}

TEST_F(CameraControlTest, APortraitScreenWidensTheVerticalViewSoTheWidthStays) {
    control->ApplyZoomEffects();
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, 60.0f) << "landscape keeps the authored view";
    engine::Screen::SetSize(600, 1000);
    control->ApplyZoomEffects();
    // Width over height is 0.6, and the angle is divided by it: 60 / 0.6 = 100 degrees. A square
    // screen has the ratio 1 and so keeps 60.
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, 60.0f / 0.6f);
    engine::Screen::SetSize(700, 700);
    control->ApplyZoomEffects();
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, 60.0f);
}

TEST_F(CameraControlTest, FromBelowTheGroundTheShowcaseBaseAndGroundAreHidden) {
    // From about 43 to 163 degrees off straight up, which is below the centre but short of the
    // pole, so turning back by 120 is not distorted by the limit.
    control->RotateAboutCenter(0, 120);
    ASSERT_LT(f.camera->transform().position().y, 0.0f);
    // Hiding and showing are checked only after a frame has run.
    f.Frame();
    EXPECT_FALSE(f.showcase->baseBox->activeSelf());
    EXPECT_FALSE(f.ground->gameObject().activeSelf());
    const Vector2 base = Screen({0, -1.5f, 0});
    EXPECT_FALSE(f.editor->BeginAction(base)) << "the hidden base catches no taps";

    control->RotateAboutCenter(0, -120);
    f.Frame();
    EXPECT_TRUE(f.showcase->baseBox->activeSelf());
    EXPECT_TRUE(f.ground->gameObject().activeSelf());
}

TEST_F(CameraControlTest, ResetRestoresThePoseAndRemovesTheZoom) {
    const Vector3 position = f.camera->transform().position();
    const engine::Quaternion rotation = f.camera->transform().rotation();
    control->RotateAboutCenter(70, 40);
    control->ZoomIntoPixel(5, {100, 100});
    control->Pan({30, -20});
    control->ResetCamera();
    EXPECT_LT(glm::length(f.camera->transform().position() - position), 1e-5f);
    // A quaternion and its negative describe the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(f.camera->transform().rotation(), rotation)), 0.99999f);
    EXPECT_EQ(control->zoomFactor, 1.0f);
    EXPECT_EQ(control->zoomCenter, Vector2(0.0f));
}

TEST_F(CameraControlTest, PanMovesTheImageByThePixelDifference) {
    // At a factor of 1 no shift is allowed and the pan would be clamped away; 4 leaves a range of
    // 3 on each axis.
    control->zoomFactor = 4;
    control->ApplyZoomEffects();
    const Vector2 before = Screen(control->center);
    control->Pan({50, -40});
    control->ApplyZoomEffects();
    const Vector2 after = Screen(control->center);
    EXPECT_NEAR(after.x - before.x, 50, 0.01f);
    EXPECT_NEAR(after.y - before.y, -40, 0.01f);
}

TEST_F(CameraControlTest, TheIsometricPlaceIsOnTheDiagonalLookingAtTheCentre) {
    control->PlaceCameraIsometrically();
    const Vector3 expected = control->center + control->radius * Vector3(-1, 1, 1);
    EXPECT_LT(glm::length(f.camera->transform().position() - expected), 1e-5f);
    // The vector (-1, 1, 1) is not normalised, so the camera stands farther out than the orbit
    // radius, by its length of sqrt(3).
    EXPECT_NEAR(glm::length(Offset()), std::sqrt(3.0f) * control->radius, 1e-4f);
    ExpectLooksAtCenter();
}

TEST(CameraControlRenderSize, FollowsTheScreenShapeWithTheShorterSideAtTheWantedSize) {
    struct Case {
        // The longer side is cut to a whole number, not rounded: 150 * 1280 / 720 = 266.7 gives
        // 266. Sizes that divide evenly stay exact, as 300 * 1000 / 800 = 375.
        int width, height, side;
        std::pair<int, int> expected;
    } cases[] = {
        {1920, 1080, 400, {711, 400}}, {1080, 1920, 400, {400, 711}}, {800, 800, 400, {400, 400}},
        {1280, 720, 150, {266, 150}},  {1000, 800, 300, {375, 300}},  {1, 1, 400, {400, 400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraControl::RenderSize(c.width, c.height, c.side), c.expected)
            << c.width << "x" << c.height << " side " << c.side;
}

}  // namespace
