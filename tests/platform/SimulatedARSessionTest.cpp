// The desktop's simulated AR service: plane finding counted in frames, aiming, ray casts on what it
// found, and the same run under the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "platform/ar/SimulatedARSession.h"

namespace platform::ar {
namespace {

using Surface = SimulatedRoom::Surface;
constexpr float kFrame = 1.0f / 60.0f;
// kSecondsToFind of 1/60 s frames.
constexpr int kFramesToFind = 120;

class SimulatedARSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        engine::Random::InitState(7);
    }
    void TearDown() override { engine::Input::Reset(); }
    static void RunFrames(SimulatedARSession& session, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            session.Update(kFrame);
        }
    }
    // Turns the phone so that the middle of the view rests on `target`.
    static void AimAt(SimulatedARSession& session, const engine::Vector3& target) {
        const engine::Vector3 d = target - SimulatedARSession::kEye;
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
        HandHeldCamera& camera = session.camera();
        camera.Turn(yaw - camera.yaw(), pitch - camera.pitch());
    }
};

TEST_F(SimulatedARSessionTest, TheFloorInFrontIsFoundAfterTwoSecondsOfFramesAndNotBefore) {
    SimulatedARSession session;
    RunFrames(session, 1);
    const auto sight = session.Sight();
    ASSERT_TRUE(sight);
    EXPECT_EQ(sight->surface, Surface::Floor);
    RunFrames(session, kFramesToFind - 2);
    EXPECT_TRUE(session.Planes().empty());
    EXPECT_GT(session.SecondsAimedAt(Surface::Floor), 1.9f);
    RunFrames(session, 1);
    ASSERT_EQ(session.Planes().size(), 1u);
    EXPECT_EQ(session.Planes()[0].id, static_cast<int>(Surface::Floor));
    EXPECT_FLOAT_EQ(session.Planes()[0].center.y, 0.0f);
    // Found once: staying on it adds nothing.
    RunFrames(session, 200);
    EXPECT_EQ(session.Planes().size(), 1u);
}

TEST_F(SimulatedARSessionTest, LookingAwayStartsTheSearchOver) {
    SimulatedARSession session;
    RunFrames(session, 90);
    AimAt(session, {0.0f, 1.6f, 4.2f});  // the wall ahead
    RunFrames(session, 1);
    EXPECT_EQ(session.Sight()->surface, Surface::None);
    EXPECT_EQ(session.SecondsAimedAt(Surface::Floor), 0.0f);
    AimAt(session, {0.0f, 0.0f, 1.0f});
    RunFrames(session, kFramesToFind - 1);
    EXPECT_TRUE(session.Planes().empty());
    RunFrames(session, 1);
    EXPECT_EQ(session.Planes().size(), 1u);
}

TEST_F(SimulatedARSessionTest, TheTableTopIsFoundWhenAimedAtAndRaysPreferIt) {
    SimulatedARSession session;
    AimAt(session, {1.4f, SimulatedRoom::kTableHeight, 2.1f});
    RunFrames(session, kFramesToFind);
    ASSERT_EQ(session.Planes().size(), 1u);
    EXPECT_EQ(session.Planes()[0].id, static_cast<int>(Surface::TableTop));
    const engine::Vector2 centre(640, 360);
    const auto onTable = session.Raycast(centre);
    ASSERT_TRUE(onTable);
    EXPECT_NEAR(onTable->point.y, SimulatedRoom::kTableHeight, 1e-4f);
    EXPECT_LT(glm::length(onTable->point - session.Sight()->point), 0.01f);

    // Then the floor: its plane reaches under the table, but the nearer table top wins there.
    AimAt(session, {0.0f, 0.0f, 1.0f});
    RunFrames(session, kFramesToFind);
    ASSERT_EQ(session.Planes().size(), 2u);
    EXPECT_NEAR(session.Raycast(centre)->point.y, 0.0f, 1e-4f);
    AimAt(session, {1.4f, SimulatedRoom::kTableHeight, 2.1f});
    RunFrames(session, 1);
    EXPECT_EQ(session.Raycast(centre)->planeId, static_cast<int>(Surface::TableTop));
    // Above the horizon nothing is hit.
    AimAt(session, {0.0f, 2.0f, 4.2f});
    RunFrames(session, 1);
    EXPECT_FALSE(session.Raycast(centre));
}

TEST_F(SimulatedARSessionTest, ArrowKeysAndDraggingTurnThePhone) {
    SimulatedARSession session;
    const float yaw = session.camera().yaw(), pitch = session.camera().pitch();
    engine::Input::FeedKey("left", true);
    engine::Input::FeedKey("left", false);
    RunFrames(session, 1);
    EXPECT_NEAR(session.camera().yaw(), yaw - SimulatedARSession::kKeyStepDegrees, 1e-4f);
    // Held: 45 degrees a second after the first step.
    engine::Input::FeedKey("up", true);
    RunFrames(session, 61);
    engine::Input::FeedKey("up", false);
    EXPECT_NEAR(session.camera().pitch(),
                pitch - SimulatedARSession::kKeyStepDegrees - SimulatedARSession::kKeyDegreesPerSecond,
                0.05f);
    // Dragging 100 pixels to the right turns right.
    const float before = session.camera().yaw();
    engine::Input::FeedMouseMove({600, 300});
    engine::Input::FeedMouseButton(0, true);
    RunFrames(session, 1);
    engine::Input::FeedMouseMove({700, 300});
    RunFrames(session, 1);
    engine::Input::FeedMouseButton(0, false);
    RunFrames(session, 1);
    EXPECT_NEAR(session.camera().yaw(), before + 100 * SimulatedARSession::kDragDegreesPerPixel, 1e-3f);
}

TEST_F(SimulatedARSessionTest, TheHandSwaysALittleAndTheSameWayUnderTheSameSeed) {
    auto poses = [](uint32_t seed) {
        engine::Random::InitState(seed);
        SimulatedARSession session;
        std::vector<engine::Vector3> forward;
        for (int i = 0; i < 300; ++i) {
            RunFrames(session, 1);
            forward.push_back(session.Frame().rotation * engine::Vector3(0, 0, 1));
        }
        return forward;
    };
    const auto a = poses(11), b = poses(11), c = poses(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // It moves, but by about a degree at most: the aim stays where the user put it.
    float largest = 0.0f;
    for (const auto& f : a)
        largest = std::max(largest, glm::degrees(std::acos(std::clamp(glm::dot(f, a.front()), -1.0f, 1.0f))));
    EXPECT_GT(largest, 0.05f);
    EXPECT_LT(largest, 2.0f);
}

}  // namespace
}  // namespace platform::ar
