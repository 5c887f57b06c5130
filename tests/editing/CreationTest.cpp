// The creation root: finding it from below, and the build-up animation.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/support/EditingFixture.h"

namespace {

TEST(CreationTest, GetParentCreationStartsAtTheParent) {
    EditingFixture f;
    engine::GameObject& child = f.scene.CreateGameObject("Child", &f.root->transform());
    // Two levels down, so the search has to pass an object without a Creation before it reaches
    // the root.
    engine::GameObject& grandChild = f.scene.CreateGameObject("Grandchild", &child.transform());
    EXPECT_EQ(Creation::GetParentCreation(grandChild.transform()), f.creation);
    EXPECT_EQ(Creation::GetParentCreation(f.matrix->transform()), f.creation);
    EXPECT_EQ(Creation::GetParentCreation(f.root->transform()), nullptr)
        << "the object itself is not examined";
    // With a second Creation in between, the nearest one above the start wins over the root's.
    auto& inner = child.AddComponent<Creation>();
    EXPECT_EQ(Creation::GetParentCreation(grandChild.transform()), &inner);
    EXPECT_EQ(f.creation->Editor(), f.editor);
    EXPECT_EQ(f.creation->BlockEditor(), f.blockEditor);
    EXPECT_EQ(f.creation->FreeformEditor(), &f.freeformTools);
    EXPECT_EQ(f.creation->Showcase(), f.showcase);
}

// Uses a matrix of 4 cells per side, so with a duration of 4 seconds a layer takes one second.
struct AnimationTest : ::testing::Test {
    EditingFixture f{4};
    void Step(float seconds) { f.scene.RunFrame(seconds); }
    float Yaw() const {
        // Brings 0 to 360 into -180 to 180, so an angle just under a full turn reads as slightly
        // negative and can be compared with 0.
        float y = engine::EulerAngles(f.root->transform().localRotation).y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(AnimationTest, BlockByBlockRevealsLayersSnakingAlongX) {
    // Reveal order: (0,0,0), (1,0,0) on the even layer, then (1,1,0), (0,1,0) on the odd one.
    f.Put({0, 0, 0}, ColorCode::Stone);
    f.Put({1, 0, 0}, ColorCode::Dirt);
    f.Put({0, 1, 0}, ColorCode::Glass);
    f.Put({1, 1, 0}, ColorCode::Bricks);
    const auto full = f.Snapshot();
    // Four blocks in four seconds: one appears per second.
    f.creation->animationDuration = 4.0f;
    f.creation->PlayAnimation();
    EXPECT_TRUE(f.creation->AnimationRunning());
    // Starting the animation empties the matrix at once, before the first frame runs.
    EXPECT_EQ(f.CountBlocks(), 0);
    Step(1.0f);
    EXPECT_EQ(f.CountBlocks(), 1);
    EXPECT_EQ(f.At({0, 0, 0}), ColorCode::Stone);
    // One long frame covers two reveals, so the animation must catch up by elapsed time and not
    // add one block per frame.
    Step(2.0f);
    EXPECT_EQ(f.CountBlocks(), 3);
    EXPECT_EQ(f.At({1, 1, 0}), ColorCode::Bricks);
    EXPECT_EQ(f.At({0, 1, 0}), ColorCode::Clear);
    Step(1.0f);
    EXPECT_FALSE(f.creation->AnimationRunning());
    EXPECT_EQ(f.Snapshot(), full);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
}

TEST_F(AnimationTest, TheCreationTurnsOnceWhileItBuildsUp) {
    f.Put({2, 2, 2}, ColorCode::Stone);
    f.creation->animationDuration = 4.0f;
    f.creation->PlayAnimation();
    Step(1.0f);  // t = 0.25: (1 - cos(pi / 4)) / 2 * 360
    // About 52.7 degrees. The cosine makes the turn start and end slowly.
    EXPECT_NEAR(Yaw(), (1.0f - std::cos(3.14159265f / 4.0f)) / 2.0f * 360.0f, 0.05f);
    Step(2.0f);  // t = 0.75: past 180, taken minus 360
    EXPECT_NEAR(Yaw(), (1.0f - std::cos(3.14159265f * 0.75f)) / 2.0f * 360.0f - 360.0f, 0.05f);
    // Reaches 5 seconds of a 4 second animation; the overshoot must leave the creation exactly at
    // its start angle.
    Step(2.0f);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
}

TEST_F(AnimationTest, LayerByLayerWritesWholeLayersBackIncludingEmptyCells) {
    f.Fill({0, 0, 0}, {3, 3, 3}, ColorCode::Stone);
    // A hole in layer 1, which is why that layer counts 15 blocks and not 16.
    f.Put({1, 1, 1}, ColorCode::Clear);
    const auto full = f.Snapshot();
    f.creation->animationStyle = Creation::AnimationStyle::LayerByLayer;
    f.creation->animationDuration = 4.0f;
    f.creation->PlayAnimation();
    Step(2.0f);  // layers 0 and 1
    EXPECT_EQ(f.CountBlocks(), 16 + 15);
    EXPECT_EQ(f.At({0, 2, 0}), ColorCode::Clear);
    Step(2.0f);
    EXPECT_EQ(f.Snapshot(), full);
}

TEST_F(AnimationTest, DiagonalFrontsStartAtTheFarCorner) {
    f.Fill({0, 0, 0}, {3, 3, 3}, ColorCode::Stone);
    const auto full = f.Snapshot();
    f.creation->animationStyle = Creation::AnimationStyle::Diagonal;
    f.creation->animationDuration = 12.0f;  // 4 * 3 steps of one second each
    f.creation->PlayAnimation();
    Step(1.0f);  // step 0 reveals nothing
    EXPECT_EQ(f.CountBlocks(), 0);
    Step(1.0f);  // step 1: the corner (3, 0, 3)
    EXPECT_EQ(f.CountBlocks(), 1);
    EXPECT_EQ(f.At({3, 0, 3}), ColorCode::Stone);
    // These are (2, 0, 3), (3, 1, 3) and (3, 0, 2), each one cell away from the corner, which
    // makes 4 blocks with the corner itself.
    Step(1.0f);  // step 2: its three neighbours across the front
    EXPECT_EQ(f.CountBlocks(), 4);
    Step(9.0f);
    EXPECT_EQ(f.Snapshot(), full);
    EXPECT_FALSE(f.creation->AnimationRunning());
}

TEST_F(AnimationTest, TheSpaceKeyStartsItOnlyWhenAllowed) {
    f.Put({1, 1, 1}, ColorCode::Stone);
    engine::Input::FeedKey("space", true);
    // A fed key takes effect for the frame that begins here, so the order is feed, begin the input
    // frame, then step the scene.
    engine::Input::BeginFrame();
    Step(0.01f);
    EXPECT_FALSE(f.creation->AnimationRunning());
    // The key is let go and a frame passes before the option is switched on, so the second feed
    // counts as a new press.
    engine::Input::FeedKey("space", false);
    engine::Input::BeginFrame();
    Step(0.01f);
    f.creation->playAnimationOnSpaceKey = true;
    engine::Input::FeedKey("space", true);
    engine::Input::BeginFrame();
    Step(0.01f);
    EXPECT_TRUE(f.creation->AnimationRunning());
    // The input state is shared by the whole process; without this the next test would find the
    // space key held.
    engine::Input::Reset();
}

}  // namespace
