// The AR viewer scene: the positioning states and their hints, the find-a-surface alert every 20
// seconds without a plane, the scale slider, the sliding list and slider with their arrows, and loading
// another creation from the list. The AR service is a scripted one here (planes when the test says),
// and the desktop's simulated one in the last test.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "app/ar/ARViewer.h"
#include "app/ar/ARViewerGUI.h"
#include "app/browser/CreationCellButton.h"
#include "app/menu/Menu.h"
#include "app/scenes/AppScenes.h"
#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Assets.h"
#include "engine/MeshRenderer.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/ar/ARSession.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

namespace SceneManager = engine::SceneManager;
using State = ARViewer::PositioningState;
// One simulated frame at 60 per second, so Frames(60) is one second whatever the real time taken.
constexpr float kFrame = 1.0f / 60.0f;
// The IDs have the form of fresh storage IDs, and the balloon's is a day later, which puts it
// first in a newest-first list.
const char* const kCastle = "25-01-01 10-00-00";
const char* const kBalloon = "25-01-02 10-00-00";

// A phone held 1.4 m over a floor, looking 40 degrees down; the test decides when the floor is found.
class ScriptedSession : public platform::ar::Session {
  public:
    // Holds a pointer to the fixture's vector, not a copy, so a change a test makes to planes is
    // seen at the next read. The vector must outlive the session.
    explicit ScriptedSession(std::vector<platform::ar::Plane>* planes) : planes_(planes) {
        frame_.position = {0.0f, 1.4f, 0.0f};
        frame_.rotation = engine::Euler(40.0f, 0.0f, 0.0f);
        // The aspect ratio matches the 640 by 480 frame below and the screen size set in SetUp.
        frame_.projection = glm::perspective(glm::radians(40.0f), 640.0f / 480.0f, 0.05f, 50.0f);
        frame_.width = 640;
        frame_.height = 480;
    }
    // The pose never changes, so what the viewer does differently between frames comes from the
    // planes, the controls and the time passed.
    void Update(float) override {}
    const platform::ar::CameraFrame& Frame() const override { return frame_; }
    const std::vector<platform::ar::Plane>& Planes() const override { return *planes_; }

  private:
    platform::ar::CameraFrame frame_;
    std::vector<platform::ar::Plane>* planes_;
};

class ARViewerTest : public ::testing::Test {
  protected:
    // Paths, settings, the two stored creations and the session factory are all set before the
    // viewer scene is loaded, since the scene depends on them. The object pointers are looked up
    // last, from the scene that is then active.
    void SetUp() override {
        engine::Assets::SetRoot(BuiltAssetFolder());
        engine::Paths::SetPersistentDataPath(folder.Path());
        engine::Paths::SetTemporaryCachePath(folder / "cache");  // the menu copies featured creations there
        engine::Settings::Open(folder / "settings.json");
        engine::Screen::SetSize(640, 480);
        std::filesystem::create_directories(folder / "Models" / "Local");
        // Packaged models are copied under storage IDs, so the store sees them as two creations of
        // the user.
        for (auto [id, model] : {std::pair{kCastle, "Castle"}, std::pair{kBalloon, "Balloon"}})
            std::filesystem::copy(BuiltAssetFolder() / "FeaturedModels" / model,
                                  folder / "Models" / "Local" / id, std::filesystem::copy_options::recursive);
        platform::ar::SetSessionFactory([this] { return std::make_unique<ScriptedSession>(&planes); });
        SceneManager::SetBuildScenes(AppBuildScenes());
        SceneManager::LoadScene("ARViewer");
        // This frame counts as the first of the scene, which is why the alert test starts its loop
        // at 2.
        Frames(1);
        scene = SceneManager::GetActiveScene();
        viewer = scene->Find("Placement")->GetComponent<ARViewer>();
        gui = scene->Find("Canvas")->GetComponent<ARViewerGUI>();
    }
    void TearDown() override {
        // The scenes are reset while the fixture's planes, which the scripted session points to,
        // still exist.
        SceneManager::Reset();
        // The factory's lambda captures this fixture, so it must not stay installed after the
        // test.
        platform::ar::SetSessionFactory({});
        engine::Assets::SetRoot({});
        engine::Paths::SetTemporaryCachePath({});
        engine::Settings::Open(folder / "unused.json");
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) SceneManager::Frame(kFrame);
    }
    engine::GameObject& Find(const char* name) const {
        engine::GameObject* object = scene->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // The panel is shown by moving it to the local origin, not by activating it, so its position
    // is what tells.
    bool AlertShown() const { return Find("AlertPanel").transform().localPosition == engine::Vector3(0.0f); }
    // One level floor at height 0. The viewer notices it only when a later frame runs.
    void FindFloor() { planes = {{1, {0, 0, 0}, engine::kIdentityRotation, {5, 5}}}; }
    engine::Vector3 Placement() const { return Find("Placement").transform().position(); }

    TempFolder folder;
    std::vector<platform::ar::Plane> planes;
    engine::Scene* scene = nullptr;
    ARViewer* viewer = nullptr;
    ARViewerGUI* gui = nullptr;
};

TEST_F(ARViewerTest, WithoutAPlaneTheFindSurfaceAlertComesEveryTwentySeconds) {
    std::vector<float> alerts;
    // 65 seconds leave room for the alerts at 20, 40 and 60 seconds but not for one at 80.
    for (int frame = 2; frame <= 65 * 60; ++frame) {
        Frames(1);
        if (AlertShown()) {
            alerts.push_back(frame * kFrame);
            // Hiding the alert at once makes each appearance count once; left open, it would be
            // recorded again in the next frame.
            gui->HideAlert();
        }
    }
    ASSERT_EQ(alerts.size(), 3u);
    // The tolerance of 0.1 seconds is six frames.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(alerts[i], 20.0f * (i + 1), 0.1f) << "alert " << i;
    EXPECT_EQ(Find("AlertPanelTitle").GetComponent<engine::ui::Text>()->text, "Find a surface");
    EXPECT_EQ(viewer->positioningState(), State::LookingForPlane);
    // The largest float on all axes is the place of a creation that has no plane yet.
    EXPECT_EQ(Placement(), engine::Vector3(std::numeric_limits<float>::max()))
        << "the creation is out of sight";
}

// Walks the states in order: looking, placing, in place, and back to looking after a reset. Each
// step starts from what the step before left, so the order of the blocks matters.
TEST_F(ARViewerTest, HintsFollowTheStatesAndPlacingFixesTheCreationOnThePlane) {
    struct Expected {
        State state;
        bool findPlane, placing;
    };
    // Compares the state and all four hint objects at once. The three that belong to placing must
    // switch together, so they share one flag.
    auto check = [&](const Expected& e, const char* when) {
        EXPECT_EQ(viewer->positioningState(), e.state) << when;
        EXPECT_EQ(Find("ImageFindPlane").activeSelf(), e.findPlane) << when;
        for (const char* hint : {"ImagePlaceCreation", "ImagePlaceCreationFinger", "ButtonPlaceCreation"})
            EXPECT_EQ(Find(hint).activeSelf(), e.placing) << when << ": " << hint;
    };
    check({State::LookingForPlane, true, false}, "at the start");
    Frames(600);
    // 600 frames are 10 seconds; the tolerance of three frames takes in the one already run by
    // SetUp.
    EXPECT_NEAR(viewer->timeLookingForPlane(), 10.0f, 0.05f);

    FindFloor();
    Frames(1);
    check({State::PlacingAlongPlane, false, true}, "with a floor under the aim");
    // The middle of the view meets the floor 1.4 / tan(40 degrees) ahead.
    EXPECT_NEAR(Placement().y, 0.0f, 1e-4f);
    // With these numbers the distance is 1.4 / 0.839, about 1.67.
    EXPECT_NEAR(Placement().z, 1.4f / std::tan(glm::radians(40.0f)), 1e-3f);
    // Finding a plane sets the search timer back to 0, so the 10 seconds above do not count
    // towards a later alert.
    EXPECT_EQ(viewer->timeLookingForPlane(), 0.0f);

    // Invoking onClick runs the button's handlers directly, with no pointer or hit test involved.
    Find("ButtonPlaceCreation").GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(1);
    check({State::InPlace, false, false}, "placed");
    const engine::Vector3 placed = Placement();
    planes.clear();  // the service losing the plane does not move a placed creation
    // 30 seconds is longer than the alert's 20, so a search timer still running would have brought
    // the alert up.
    Frames(30 * 60);
    EXPECT_EQ(Placement(), placed);
    EXPECT_FALSE(AlertShown()) << "no alert once placed";

    viewer->ResetPosition();
    Frames(1);
    // The planes were cleared above, so the reset viewer finds none and goes back to looking; with
    // the floor still there it could start placing again.
    check({State::LookingForPlane, true, false}, "after reset");
    EXPECT_EQ(Placement(), engine::Vector3(std::numeric_limits<float>::max()));
    // One frame has run since the reset, so the timer reads exactly one frame, not the time from
    // before.
    EXPECT_NEAR(viewer->timeLookingForPlane(), kFrame, 1e-6f) << "the timer starts again from 0";
}

// No frame runs between setting the value and checking the scale, so the slider's change must take
// effect at once. Going 0.25, 1, 0.04 also shows that each scale is set outright, not multiplied
// onto the last.
TEST_F(ARViewerTest, TheSliderScalesTheCreationByTheSquareOfItsValue) {
    auto* slider = Find("ScaleSlider").GetComponent<engine::ui::Slider>();
    for (auto [value, scale] : {std::pair{0.5f, 0.25f}, std::pair{1.0f, 1.0f}, std::pair{0.2f, 0.04f}}) {
        slider->SetValue(value);
        EXPECT_NEAR(Find("Placement").transform().localScale.x, scale, 1e-6f) << value;
        // Builds a vector from x alone, so equality means that the scale is the same on all three
        // axes.
        EXPECT_EQ(Find("Placement").transform().localScale,
                  engine::Vector3(Find("Placement").transform().localScale.x));
    }
}

TEST_F(ARViewerTest, TogglingTheListOrTheSliderTwiceReturnsArrowsAndTabs) {
    struct Panel {
        const char* toggle;  // the tab
        const char* arrow;
        const char* otherTab;
        const char* panel;
        // The anchored y of the closed panel; open is 0, so a y between the two means that it is
        // moving.
        float hiddenY;
    };
    for (const Panel& p : {Panel{"CreationButton", "CreationsArrow", "SliderButton", "MakingsPanel", -230.0f},
                           Panel{"SliderButton", "SliderArrow", "CreationButton", "ScaleParent", -150.0f}}) {
        auto* rect = Find(p.panel).GetComponent<engine::ui::RectTransform>();
        // Kept before the first tap, to compare with the arrow after the second.
        const engine::Quaternion start = Find(p.arrow).transform().localRotation;
        Find(p.toggle).GetComponent<engine::ui::Button>()->onClick.Invoke();
        // While one panel is open the other's tab is hidden, so the two cannot be opened together
        // from their tabs.
        EXPECT_FALSE(Find(p.otherTab).activeSelf()) << p.toggle;
        const engine::Vector3 turned = Find(p.arrow).transform().localRotation * engine::Vector3(0, 1, 0);
        // The up vector turned by the arrow's rotation ends at y = -1, which means a half turn.
        EXPECT_NEAR(turned.y, -1.0f, 1e-5f) << p.arrow << " points the other way";
        // Three frames, 0.05 seconds, catch the panel on its way; the 20 after them are enough for
        // the slide to finish.
        Frames(3);
        EXPECT_GT(rect->anchoredPosition().y, p.hiddenY) << p.panel << " is sliding in";
        EXPECT_LT(rect->anchoredPosition().y, 0.0f) << p.panel << " is sliding, not jumping";
        Frames(20);
        EXPECT_NEAR(rect->anchoredPosition().y, 0.0f, 1e-3f) << p.panel << " is open";

        Find(p.toggle).GetComponent<engine::ui::Button>()->onClick.Invoke();
        Frames(20);
        EXPECT_NEAR(rect->anchoredPosition().y, p.hiddenY, 1e-3f) << p.panel << " is closed";
        EXPECT_TRUE(Find(p.otherTab).activeSelf()) << p.toggle;
        const engine::Quaternion back = Find(p.arrow).transform().localRotation;
        // Compares where the rotations take the up vector, not the quaternions themselves, since q
        // and -q are the same rotation and would differ by component.
        EXPECT_LT(glm::length((back * engine::Vector3(0, 1, 0)) - (start * engine::Vector3(0, 1, 0))), 1e-5f);
    }
    EXPECT_FALSE(gui->CreationsState);
    EXPECT_FALSE(gui->SliderState);
}

TEST_F(ARViewerTest, TheListHoldsTheUsersCreationsAndTappingOneLoadsIt) {
    // List cells are found by name: "Cellbutton" followed by the storage ID.
    engine::GameObject& castleCell = Find((std::string("Cellbutton") + kCastle).c_str());
    engine::GameObject& balloonCell = Find((std::string("Cellbutton") + kBalloon).c_str());
    EXPECT_EQ(castleCell.tag, "CreationCell");
    // Newest first, as the browser shows them.
    EXPECT_EQ(Find("UserCreations").transform().GetChild(0).gameObject().name, balloonCell.name);
    EXPECT_EQ(balloonCell.GetComponent<CreationCellButton>()->Title, "Hot Air Balloon");
    auto* name = Find("TextCreationName").GetComponent<engine::ui::Text>();
    EXPECT_EQ(name->text, "New Creation") << "nothing was handed over";

    // ShowCreationClicked takes no argument, so the tapped cell has to be the selected object
    // before the call.
    engine::ui::EventSystem::current()->SetSelectedGameObject(&balloonCell);
    gui->ShowCreationClicked();
    EXPECT_EQ(name->text, "Hot Air Balloon");
    Creation* creation = Find("Creation").GetComponent<Creation>();
    EXPECT_EQ(creation->Editor()->LocalStorageID, kBalloon);
    // A count well above zero shows that the blocks were loaded, not just the title and the ID.
    EXPECT_GT(creation->BlockEditor()->GetActiveBlocks().size(), 100u);
    EXPECT_EQ(creation->BlockEditor()->transform().localPosition, engine::Vector3(-1.0f));
    EXPECT_GT(Find("Shadow").GetComponent<engine::MeshFilter>()->mesh->vertexCount(), 0);
}

TEST_F(ARViewerTest, TheMenusHandOverOpensTheCreationAndTheDesktopServiceFindsTheFloorInTwoSeconds) {
    // An empty factory brings back the desktop's simulated service. This must come before the
    // viewer scene is loaded again, or the scripted session would be used.
    platform::ar::SetSessionFactory({});
    SceneManager::LoadScene(0);
    Frames(1);
    // As the detail panel's AR button does, once the menu is up (a fresh menu opens nothing).
    Menu::activeItem() = Item{std::nullopt, nullptr, kCastle, false};
    SceneManager::LoadSceneAsync("ARViewer");
    // The asynchronous load needs frames to finish; the assertion after it stops the test if the
    // scene has not changed.
    Frames(3);
    ASSERT_EQ(SceneManager::activeSceneName(), "ARViewer");
    // The pointers from SetUp belong to the scene that was replaced, so they are fetched again.
    // gui is not, and must not be used in the rest of this test.
    scene = SceneManager::GetActiveScene();
    viewer = scene->Find("Placement")->GetComponent<ARViewer>();
    EXPECT_EQ(Find("TextCreationName").GetComponent<engine::ui::Text>()->text, "Castle");
    int found = 0;
    // Stops at the first frame that finds the floor and gives up after 180, three seconds. If it
    // is never found, found stays 0 and the check below fails.
    for (int frame = 1; frame <= 180 && !found; ++frame) {
        Frames(1);
        if (viewer->positioningState() == State::PlacingAlongPlane) found = frame;
    }
    // 120 frames at 60 per second are two seconds, with two frames of slack either way.
    EXPECT_NEAR(found, 120, 2) << "about two seconds of aiming at the floor";
    EXPECT_NEAR(Placement().y, 0.0f, 1e-4f);
    Find("ExitButton").GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(1);
    // The loading panel must already be up one frame after the tap, before the menu replaces the
    // scene within the next four.
    EXPECT_EQ(Find("LoadingPanel").transform().localPosition, engine::Vector3(0.0f));
    Frames(4);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
}

}  // namespace
}  // namespace app::test
