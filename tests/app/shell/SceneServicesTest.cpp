// The shared services of the scenes: the locator's published references across scene changes, the
// current scene by name, alerts reaching whichever screen is present, the global sound switch and the
// one UserSettings of the process.
#include <gtest/gtest.h>

#include "app/editor_panel/MinecraftGUI.h"
#include "app/menu/Menu.h"
#include "app/scenes/SceneRegistry.h"
#include "app/shell/SceneServices.h"
#include "app/shell/SoundEffects.h"
#include "app/shell/UserSettings.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

namespace SceneManager = engine::SceneManager;

// Scene files of the screens' bare frames: a controller on "Canvas" with its alert texts, the locator,
// sounds and settings.
std::string SceneText(const std::string& controller, const std::string& reference) {
    // The controller is the component type placed on Canvas, and the reference is the Utilities
    // attribute pointed at that object. For example, "Menu" with "menu" yields a Menu component
    // and menu='@Canvas'. Attributes not written here, such as one for the creation, stay unset.
    // The alert panel starts at y -4000, the rest position the alert test expects it to return to.
    return "<scene><object name='Canvas' layer='UI'><component type='Canvas'/><component type='" +
           controller +
           "'/><object name='AlertPanel'><transform position='0 -4000 0'/></object>"
           "<object name='AlertPanelTitle'><component type='Text'/></object>"
           "<object name='AlertPanelDetails'><component type='Text'/></object></object>"
           "<object name='Sound Effects'><component type='SoundEffects'/></object>"
           "<object name='User Settings'><component type='UserSettings'/></object>"
           "<object name='Utilities'><component type='Utilities' " +
           reference + "='@Canvas' soundEffects='@Sound Effects'/></object></scene>";
}

// Sets up the process-wide services the scenes share: asset root, settings file, scene list and
// volume. The scenes come from text instead of packaged files, so each holds just the objects
// these tests look at.
class UtilitiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Assets::SetRoot(BuiltAssetFolder());
        engine::Settings::Open(folder / "settings.json");
        // Turns a scene text into a loader function. The inner lambda copies the text because it
        // runs later, when a scene is loaded, and by then the string passed in is gone.
        auto fromText = [](std::string text) {
            return [text](engine::Scene& scene) {
                engine::SceneFile::LoadText(scene, text, "Scenes/" + scene.name() + ".xml",
                                            SceneFileOptions());
            };
        };
        // Gallery reuses the menu's text under a name that is neither Menu nor Editor, to show
        // what CurrentScene answers for an unlisted name.
        SceneManager::SetBuildScenes({{"Menu", fromText(SceneText("Menu", "menu"))},
                                      {"Editor", fromText(SceneText("MinecraftGUI", "minecraftGUI"))},
                                      {"Gallery", fromText(SceneText("Menu", "menu"))}});
    }
    // These services outlive the fixture, so what a test changed must be undone for the next one.
    // The volume needs it too: the user settings test ends with it at 0.
    void TearDown() override {
        SceneManager::Reset();
        engine::Assets::SetRoot({});
        engine::Settings::Open(folder / "unused.json");
        engine::Audio::SetVolume(1.0f);
    }
    static std::string AlertTitle() {
        engine::GameObject* title = SceneManager::GetActiveScene()->Find("AlertPanelTitle");
        return title->GetComponent<engine::ui::Text>()->text;
    }
    TempFolder folder;
};

TEST_F(UtilitiesTest, EachSceneChangeReplacesThePublishedReferencesAndLeavesNoneIntoTheOldScene) {
    SceneManager::LoadScene("Menu");
    // No frame has run since the load, so the references must be published during LoadScene
    // itself.
    ASSERT_NE(Utilities::Menu(), nullptr);
    EXPECT_EQ(Utilities::MinecraftGUI(), nullptr);
    EXPECT_EQ(Utilities::CurrentScene(), Utilities::SceneID::Menu);
    SceneManager::LoadScene("Editor");
    EXPECT_EQ(Utilities::Menu(), nullptr) << "the menu left with its scene";
    ASSERT_NE(Utilities::MinecraftGUI(), nullptr);
    // Compares scene addresses, since a non-null pointer alone could still lead into a scene that
    // has been left.
    EXPECT_EQ(&Utilities::MinecraftGUI()->gameObject().scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(Utilities::CurrentScene(), Utilities::SceneID::Editor);
    EXPECT_NE(Utilities::SoundEffects(), nullptr);
    EXPECT_EQ(Utilities::Creation(), nullptr) << "left empty by the scene";
    SceneManager::LoadScene("Gallery");
    EXPECT_EQ(Utilities::CurrentScene(), Utilities::SceneID::Menu) << "any other name counts as Menu";
}

TEST_F(UtilitiesTest, AnAlertInTheEditorReachesTheEditorsPanelOnly) {
    SceneManager::LoadScene("Editor");
    SceneManager::Frame(1.0f / 60);  // the screen records its panels' rest positions when it starts
    Utilities::Alert("Couldn't save", "Check the free space");
    EXPECT_EQ(AlertTitle(), "Couldn't save");
    engine::GameObject* panel = SceneManager::GetActiveScene()->Find("AlertPanel");
    EXPECT_EQ(panel->transform().localPosition, engine::Vector3(0.0f)) << "moved to the centre";
    Utilities::MinecraftGUI()->HideAlert();
    EXPECT_EQ(panel->transform().localPosition, engine::Vector3(0, -4000, 0)) << "back at rest";
    // Two alerts in a row with no HideAlert between them: the later text overwrites the earlier
    // one, and nothing is queued.
    Utilities::Alert("Second", "replaces");
    Utilities::Alert("Third", "replaces again");
    EXPECT_EQ(AlertTitle(), "Third");
}

TEST_F(UtilitiesTest, ThePlaySoundsSettingDecidesTheVolumeOnTheNextFrameInEveryScene) {
    SceneManager::LoadScene("Menu");
    // Changed after the scene has loaded, so the volume can only follow if the setting is read
    // again during a frame.
    engine::Settings::SetInt("PlaySounds", 0);
    SceneManager::Frame(1.0f / 60);
    EXPECT_EQ(engine::Audio::volume(), 0.0f);
    // The setting stays 0 across the change, so the editor's own frame must keep the sound off as
    // the menu's did.
    SceneManager::LoadScene("Editor");
    SceneManager::Frame(1.0f / 60);
    EXPECT_EQ(engine::Audio::volume(), 0.0f);
    engine::Settings::SetInt("PlaySounds", 1);
    SceneManager::Frame(1.0f / 60);
    EXPECT_EQ(engine::Audio::volume(), 1.0f) << "back on without a scene change";
}

TEST_F(UtilitiesTest, TheFirstUserSettingsIsKeptAndALaterOneDestroysItself) {
    SceneManager::LoadScene("Menu");
    // This pointer is used after the scene change below. That works because the kept object lives
    // in the persistent scene, which loading another scene does not clear.
    UserSettings* first = UserSettings::Instance();
    ASSERT_NE(first, nullptr);
    SceneManager::LoadScene("Editor");
    // The editor's text brings its own User Settings object. One frame is run before the lookup,
    // so that the duplicate's removal has taken effect.
    SceneManager::Frame(1.0f / 60);
    EXPECT_EQ(UserSettings::Instance(), first);
    EXPECT_EQ(&first->gameObject().scene(), &SceneManager::persistentScene());
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("User Settings"), nullptr) << "the second one is gone";
    // No frame runs between a toggle and its check, so the volume seen is set by the toggle
    // itself. The first call turns sound on with volume 1, the second turns it off with volume 0.
    first->ToggleSoundButton();
    EXPECT_TRUE(first->SoundActive);
    EXPECT_EQ(engine::Audio::volume(), 1.0f);
    first->ToggleSoundButton();
    EXPECT_EQ(engine::Audio::volume(), 0.0f);
    // The settings file lies in this test's own new folder, so a key found here could only have
    // been written during this test.
    EXPECT_FALSE(engine::Settings::HasKey("PlaySounds")) << "the toggle writes no setting";
}

}  // namespace
}  // namespace app::test
