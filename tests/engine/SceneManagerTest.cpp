/*
 * Drives engine::SceneManager frame by frame and checks when scenes are built, swapped and
 * destroyed. The fixture registers four build scenes, three of which hold one Marker; Markers and
 * the scene-loaded listener write to a shared log, and tests compare that log with an exact order
 * of events. Loads are requested directly, asynchronously and from inside a routine, and
 * SceneManager::Frame moves them forward. The manager's state is global, so SetUp registers it and
 * TearDown resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

namespace SceneManager = engine::SceneManager;
// Global because Markers are created inside the scene builders, which have no access to the
// fixture. It points at the running test's log and is null between tests.
std::vector<std::string>* gLog = nullptr;

// Asks for the scene's name at the moment of each call, so an object that was moved logs the name
// of the scene it is in now.
struct Marker : engine::Component {
    void Awake() override { gLog->push_back(gameObject().scene().name() + ".Awake"); }
    void Start() override { gLog->push_back(gameObject().scene().name() + ".Start"); }
    void Update() override { gLog->push_back(gameObject().scene().name() + ".Update"); }
    void OnDestroy() override { gLog->push_back(gameObject().scene().name() + ".OnDestroy"); }
};

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before any scene is loaded, since Marker writes through this pointer as soon
        // as it wakes.
        gLog = &log;
        engine::Time::Reset();
        auto build = [](engine::Scene& scene) { scene.CreateGameObject("Root").AddComponent<Marker>(); };
        // The position in this list is the build index: Menu 0, Editor 1, ARViewer 2, Broken 3.
        // The tests load by these numbers as well as by name, so new entries belong at the end.
        SceneManager::SetBuildScenes(
            {{"Menu", build}, {"Editor", build}, {"ARViewer", build}, {"Broken", [](engine::Scene&) {
                                                                           throw std::runtime_error(
                                                                               "bad file");
                                                                       }}});
        SceneManager::AddSceneLoadedListener([this](engine::Scene& scene, engine::LoadSceneMode mode) {
            log.push_back("loaded " + scene.name() +
                          (mode == engine::LoadSceneMode::Single ? " single" : ""));
        });
    }
    void TearDown() override {
        // Reset comes first, while gLog is still set: a Marker destroyed by it would write its
        // OnDestroy through the pointer. It must also run before the fixture goes, because the
        // listener captured this.
        SceneManager::Reset();
        gLog = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(SceneManagerTest, ScenesHaveNamesAndBuildIndices) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    EXPECT_EQ(SceneManager::BuildIndexOf("ARViewer"), 2);
    EXPECT_EQ(SceneManager::BuildIndexOf("Nowhere"), -1);
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), -1);
    SceneManager::LoadScene(0);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::runtime_error);
    // Nine is past the four registered scenes; a bad index throws just as an unknown name does.
    EXPECT_THROW(SceneManager::LoadScene(9), std::runtime_error);
}

TEST_F(SceneManagerTest, AnAsyncLoadStartsOnTheNextFrameAndReplacesTheSceneAfterAwakeBeforeStart) {
    SceneManager::LoadScene("Menu");
    // Uses up Menu's Start, so that after the log is cleared the next frame shows a plain Update.
    SceneManager::Frame(0.1f);
    log.clear();
    const engine::AsyncOperation load = SceneManager::LoadSceneAsync("Editor");
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(load.progress(), 0.0f);
    SceneManager::Frame(0.1f);  // builds the new scene; its components do not wake yet
    EXPECT_EQ(log, std::vector<std::string>{"Menu.Update"});
    EXPECT_FALSE(load.isDone());
    EXPECT_GT(load.progress(), 0.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    log.clear();
    SceneManager::Frame(0.1f);
    // The swap comes before the updates of this frame: Menu is destroyed without another Update,
    // and Editor gets its Start and first Update in the same frame. The listener runs between
    // Awake and Start, so it sees a scene that is awake but has not started.
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.OnDestroy", "Editor.Awake", "loaded Editor single",
                                             "Editor.Start", "Editor.Update"}));
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(load.progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Editor");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
}

// The coroutine keeps a reference to log, not a copy, so the vector must outlive it; the fixture's
// member does. Index 2 is ARViewer.
engine::Routine LoadsAndWaits(std::vector<std::string>& log) {
    co_await SceneManager::LoadSceneAsync(2);
    log.push_back("routine sees " + SceneManager::activeSceneName());
}

TEST_F(SceneManagerTest, ARoutineAwaitsTheLoad) {
    SceneManager::LoadScene("Menu");
    engine::Routines::Start(LoadsAndWaits(log));
    // The load needs two frames, as the test above shows; the others leave room for the routine to
    // resume.
    for (int i = 0; i < 4; ++i) SceneManager::Frame(0.1f);
    EXPECT_NE(std::find(log.begin(), log.end(), "routine sees ARViewer"), log.end());
}

TEST_F(SceneManagerTest, ASceneThatCannotBeBuiltLeavesTheOldSceneAndFailsTheOperation) {
    SceneManager::LoadScene("Menu");
    const engine::AsyncOperation load = SceneManager::LoadSceneAsync("Broken");
    SceneManager::Frame(0.1f);
    // The second frame is the one in which a good load would swap scenes, so Menu must still be
    // active after it.
    SceneManager::Frame(0.1f);
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(load.error(), "bad file");
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    // The same failure reaches the caller in two ways: a direct load throws, while an asynchronous
    // one stores the message in error().
    EXPECT_THROW(SceneManager::LoadScene("Broken"), std::runtime_error);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    const engine::AsyncOperation unknown = SceneManager::LoadSceneAsync("Nowhere");
    // An unknown name is done at once, with no frame run, and reports through error() and not by
    // throwing.
    EXPECT_TRUE(unknown.isDone());
    EXPECT_FALSE(unknown.error().empty());
}

TEST_F(SceneManagerTest, AKeptObjectSurvivesSceneChangesAndKeepsRunning) {
    SceneManager::LoadScene("Menu");
    engine::GameObject& kept = SceneManager::GetActiveScene()->CreateGameObject("Kept");
    engine::GameObject& child = SceneManager::GetActiveScene()->CreateGameObject("Child", &kept.transform());
    child.AddComponent<Marker>();
    SceneManager::DontDestroyOnLoad(child);  // the whole root goes
    SceneManager::LoadScene("Editor");
    // Comparing addresses shows that the object was moved and not copied, so references held to it
    // stay valid.
    EXPECT_EQ(SceneManager::persistentScene().Find("Child"), &child);
    EXPECT_EQ(&child.scene(), &SceneManager::persistentScene());
    log.clear();
    SceneManager::Frame(0.1f);
    // No frame ran before this one, so both Markers still had their Start to come. The persistent
    // scene runs completely before the active one.
    EXPECT_EQ(log, (std::vector<std::string>{"DontDestroyOnLoad.Start", "DontDestroyOnLoad.Update",
                                             "Editor.Start", "Editor.Update"}));
}

TEST_F(SceneManagerTest, ALoadRequestedDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("Menu");
    // The lambda object is gone once this statement ends, while the coroutine lives on, so it must
    // not capture anything. That is why it writes through gLog and not through the fixture's log.
    engine::Routines::Start([]() -> engine::Routine {
        co_await engine::NextFrame();
        SceneManager::LoadScene("Editor");
        // LoadScene has returned but the old scene is still active, because a frame is under way.
        // A direct call outside a frame switches at once.
        gLog->push_back("still " + SceneManager::activeSceneName());
    }());
    SceneManager::Frame(0.1f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Editor");
    EXPECT_NE(std::find(log.begin(), log.end(), "still Menu"), log.end());
}

}  // namespace
