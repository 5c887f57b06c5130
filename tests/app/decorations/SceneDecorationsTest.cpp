// The decorations of the editor and the AR scene as the app builds them: the scale indicator (a figure
// 1.8 blocks tall) follows the build size, and the clouds (22 of them) drift round the creation, in the
// editor far beyond the build and the camera's orbit.
#include <gtest/gtest.h>

#include "app/decorations/Clouds.h"
#include "app/decorations/ScaleIndicator.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

class SceneDecorations : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        UseAppInProcess(folder.Path());
        engine::SceneManager::LoadScene(GetParam());
        Frames(3);
    }
    void TearDown() override { LeaveAppInProcess(folder.Path()); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::SceneManager::Frame(1.0f / 60);
    }
    static engine::Scene& Scene() { return *engine::SceneManager::GetActiveScene(); }
    TempFolder folder;
};

TEST_P(SceneDecorations, TheScaleIndicatorFollowsTheBuildSize) {
    engine::GameObject* indicator = Scene().Find("ScaleIndicator");
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->GetComponent<ScaleIndicator>(), nullptr);
    EXPECT_TRUE(indicator->activeInHierarchy());
    ::Editor* editor = Scene().FindObjectOfType<::Creation>()->Editor();
    EXPECT_FLOAT_EQ(indicator->transform().localScale.x,
                    ScaleIndicator::ScaleFor(editor->BlockEditor()->Size()));
    editor->ChangeBuildSize(8);
    Frames(1);
    EXPECT_FLOAT_EQ(indicator->transform().localScale.y, ScaleIndicator::ScaleFor(8));
}

TEST_P(SceneDecorations, TwentyTwoCloudsDriftRoundTheCreation) {
    const Clouds* clouds = Scene().FindObjectOfType<Clouds>();
    ASSERT_NE(clouds, nullptr);
    ASSERT_EQ(clouds->clouds.size(), static_cast<size_t>(Clouds::kCount));
    std::vector<engine::Vector3> before;
    for (const Clouds::Cloud& c : clouds->clouds) before.push_back(c.cloud->transform().position());
    Frames(120);
    for (size_t i = 0; i < clouds->clouds.size(); ++i) {
        EXPECT_TRUE(clouds->clouds[i].cloud->activeInHierarchy());
        EXPECT_NE(clouds->clouds[i].cloud->transform().position(), before[i]) << "it drifts";
    }
}

TEST(EditorClouds, StayFarFromTheBuildAndTheCameraWhereverItOrbits) {
    TempFolder folder;
    UseAppInProcess(folder.Path());
    engine::SceneManager::LoadScene("Editor");
    engine::SceneManager::Frame(1.0f / 60);
    const Clouds* clouds = engine::SceneManager::GetActiveScene()->FindObjectOfType<Clouds>();
    ASSERT_NE(clouds, nullptr);
    // The camera orbits the build's centre at its radius: no cloud (a few units across) comes near that
    // sphere, however long they drift.
    const float orbit = engine::Camera::main()->GetComponent<CameraControl>()->radius;
    for (int frame = 0; frame < 600; frame += 60) {
        for (const Clouds::Cloud& c : clouds->clouds) {
            // The nearest point of the cloud's box (a unit box scaled, not turned) to the centre.
            const engine::Transform& t = c.cloud->transform();
            const engine::Vector3 outside = glm::max(glm::abs(t.position()) - 0.5f * t.lossyScale(), 0.0f);
            EXPECT_GT(glm::length(outside), orbit + 2.0f);
        }
        for (int i = 0; i < 60; ++i) engine::SceneManager::Frame(1.0f);
    }
    LeaveAppInProcess(folder.Path());
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneDecorations, ::testing::Values("Editor", "ARViewer"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace app::test
