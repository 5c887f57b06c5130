/*
 * These tests check the order of component callbacks, when destruction takes effect, and how
 * transforms combine along a hierarchy. Recorder components append their id and the callback's
 * name to a shared log, which the scene tests compare after running whole frames. Destroy only
 * queues an object, so it can still be found until the frame ends. The transform tests use no log
 * and compare poses within a small tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Set by the fixture for the length of one test. Recorder uses it without a null check, so
// recorders belong only in SceneTest cases, where the scene is a local of the test body and is
// gone before TearDown clears the pointer.
std::vector<std::string>* gLog = nullptr;

struct Recorder : engine::Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { gLog->push_back(id + ".Awake"); }
    void Start() override { gLog->push_back(id + ".Start"); }
    void Update() override { gLog->push_back(id + ".Update"); }
    void LateUpdate() override { gLog->push_back(id + ".LateUpdate"); }
    void OnDestroy() override { gLog->push_back(id + ".OnDestroy"); }
};

// Finds a sibling added after it in the same template: only possible if Awake waits for the template.
struct NeedsSibling : engine::Component {
    // Stays null if no Recorder exists yet when Awake runs, which is what the template test looks
    // for.
    Recorder* found = nullptr;
    void Awake() override { found = GetComponent<Recorder>(); }
};

class SceneTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
};

TEST_F(SceneTest, LifecycleRunsAwakeStartUpdateAndDestroysAtFrameEnd) {
    Scene scene;
    GameObject& a = scene.CreateGameObject("A");
    a.AddComponent<Recorder>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake"}));
    scene.RunFrame(1 / 60.0f);
    scene.Destroy(a);
    EXPECT_EQ(scene.Find("A"), &a);  // still there until the frame ends
    scene.RunFrame(1 / 60.0f);
    EXPECT_EQ(scene.Find("A"), nullptr);
    // Awake comes from AddComponent, before any frame. The first frame adds Start, Update and
    // LateUpdate; the second repeats only the updates, since Start runs once, and then destroys
    // the object that was queued before it.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                             "a.LateUpdate", "a.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectsAndDisabledComponentsAreSkipped) {
    Scene scene;
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject& child = scene.CreateGameObject("Child", &parent.transform());
    child.AddComponent<Recorder>("c");
    // Only the parent is switched off, yet the child stops too, because activity is judged over
    // the whole chain of parents. Its Awake had already run when the component was added; Start
    // and the updates are held back.
    parent.SetActive(false);
    scene.RunFrame(0.1f);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake"}));
    parent.SetActive(true);
    scene.RunFrame(0.1f);
    EXPECT_EQ(log.back(), "c.LateUpdate");
}

TEST_F(SceneTest, TemplateAwakeRunsOnceTheWholeTemplateExists) {
    engine::Templates::Register("Pair", [](GameObject& o) {
        // The order matters: on an object built by hand, AddComponent calls Awake at once and the
        // search would find nothing. Inside a template Awake is put off until the Recorder below
        // exists as well.
        o.AddComponent<NeedsSibling>();
        o.AddComponent<Recorder>("r");
    });
    Scene scene;
    GameObject& object = scene.Instantiate("Pair");
    EXPECT_NE(object.GetComponent<NeedsSibling>()->found, nullptr);
    EXPECT_THROW(scene.Instantiate("No such template"), std::runtime_error);
}

TEST_F(SceneTest, DestroyingAParentRemovesItsChildrenToo) {
    Scene scene;
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& a = scene.CreateGameObject("A", &root.transform());
    scene.CreateGameObject("B", &a.transform()).AddComponent<Recorder>("b");
    scene.Destroy(a);
    // B can still be found and dereferenced because destroying its parent has only been queued.
    scene.Destroy(*scene.Find("B"));  // also queued: must not be freed twice
    // A frame of zero length still carries out the queued destruction.
    scene.RunFrame(0.0f);
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_EQ(log.back(), "b.OnDestroy");
}

TEST(TransformTest, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    Scene scene;
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.transform().localPosition = {1, 2, 3};
    // The parent's scale applies first, then its rotation, then its position: (0, 0, 1) becomes
    // (0, 0, 2), then (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    parent.transform().localRotation = engine::Euler(0, 90, 0);
    parent.transform().localScale = engine::Vector3(2.0f);
    GameObject& child = scene.CreateGameObject("Child", &parent.transform());
    child.transform().localPosition = {0, 0, 1};
    // A quarter turn about y takes +z to +x; scale 2 doubles it.
    const engine::Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 3.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    EXPECT_NEAR(world.z, 3.0f, 1e-5f);
    EXPECT_EQ(parent.transform().Find("Child"), &child.transform());

    // The second argument asks to keep the world pose, so the local values are recomputed for a
    // child without a parent. It then counts as a second root object.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(glm::distance(child.transform().position(), world), 0.0f, 1e-5f);
    EXPECT_EQ(scene.rootObjects().size(), 2u);
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST(TransformTest, EulerRoundTrip) {
    for (const engine::Vector3 e : {engine::Vector3(10, 20, 30), engine::Vector3(-25, 300, 5)}) {
        const engine::Vector3 back = engine::EulerAngles(engine::Euler(e));
        const engine::Quaternion a = engine::Euler(e), b = engine::Euler(back);
        // Different angles can describe the same rotation, 300 and -60 degrees for example, so the
        // rotations are compared and not the angles. A quaternion and its negative also turn
        // alike, hence the absolute value of the dot product, which is 1 for equal rotations.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << back.x << " " << back.y << " " << back.z;
    }
}

}  // namespace
