// The three packaged scene files load into the scene manager, and each screen's way out leads where it
// should: the menu's new-creation button to the editor with a new creation, the editor's and the AR
// viewer's exits back to the menu.
#include <gtest/gtest.h>

#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

namespace SceneManager = engine::SceneManager;

// GoogleTest builds a new fixture object for each test, so each one runs on its own TempFolder.
// The folder is a member, which means it exists before SetUp and outlives TearDown, and its path
// is valid in both calls.
class AppScenesTest : public ::testing::Test {
  protected:
    void SetUp() override { UseAppInProcess(folder.Path()); }
    void TearDown() override { LeaveAppInProcess(folder.Path()); }
    // Invokes the handler directly, so no tap position or covering panel plays a part. The name
    // must belong to an object with a Button. A failed ASSERT_NE leaves only this helper: the
    // failure is recorded, but the calling test carries on.
    static void Click(const char* name) {
        engine::GameObject* object = SceneManager::GetActiveScene()->Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) SceneManager::Frame(1.0f / 60);
    }
    TempFolder folder;
};

TEST_F(AppScenesTest, TheScenesAreBuiltInOrderFromTheirFiles) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::BuildIndexOf("Menu"), 0);
    EXPECT_EQ(SceneManager::BuildIndexOf("Editor"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("ARViewer"), 2);
    for (const char* name : {"Menu", "Editor", "ARViewer"}) {
        SceneManager::LoadScene(name);
        Frames(1);
        // Fetched again after each load, because the scene of the previous round is no longer the
        // active one.
        engine::Scene& scene = *SceneManager::GetActiveScene();
        EXPECT_EQ(scene.name(), name);
        // The editor's canvas is its panel's, "MinecraftCanvas".
        EXPECT_NE(scene.Find(std::string(name) == "Editor" ? "MinecraftCanvas" : "Canvas"), nullptr) << name;
        for (const char* needed : {"EventSystem", "AlertPanel", "AlertPanelTitle", "AlertPanelDetails",
                                   "LoadingPanel", "Utilities", "Main Camera"})
            EXPECT_NE(scene.Find(needed), nullptr) << name << " lacks " << needed;
    }
}

TEST_F(AppScenesTest, NewCreationOpensTheEditorWithANewCreationAndBothExitsLeadBackToTheMenu) {
    SceneManager::LoadScene(0);
    Frames(1);
    Click("NewCreationButton");
    // Read before any frame has run, so the panel must be centred by the click handler itself and
    // not by a later update.
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("LoadingPanel")->transform().localPosition,
              engine::Vector3(0.0f))
        << "the loading panel shows at once";
    Frames(4);
    // An ASSERT, since the next line dereferences an object looked up in the editor scene and
    // would crash in the wrong one.
    ASSERT_EQ(SceneManager::activeSceneName(), "Editor");
    auto* creation = SceneManager::GetActiveScene()->Find("Creation")->GetComponent<Creation>();
    EXPECT_EQ(creation->Editor()->BlockEditor()->Size(), Editor::kNewBuildSize);
    Click("ExitButton");
    Frames(4);
    ASSERT_EQ(SceneManager::activeSceneName(), "Menu");

    // Loaded directly by name, so the viewer's exit is tested without depending on a route from
    // the menu.
    SceneManager::LoadScene("ARViewer");
    Frames(1);
    Click("ExitButton");
    Frames(4);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
}

}  // namespace
}  // namespace app::test
