/*
 * Drives the start screen and carries the open request into the next scene. A button only records
 * a scene name in LoadScene and shows the loading panel; Update then frees textures and starts the
 * load routine. The request itself sits in a static item, and a static listener gives it to the
 * loaded scene's Creation.
 */
#include "app/Menu.h"

#include "app/SceneChange.h"
#include "app/SoundEffects.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/render/Renderer.h"

namespace {

constexpr const char* kAlertPanel = "AlertPanel";
constexpr const char* kLoadingPanel = "LoadingPanel";

}  // namespace

Menu::Item& Menu::activeItem() {
    static Item item;
    return item;
}

// Reads 0 when nothing has been stored yet.
int Menu::AppLaunchCount() {
    return engine::Settings::GetInt(kAppLaunchCountKey, 0);
}
int Menu::MainMenuAwakeCount() {
    return engine::Settings::GetInt(kMainMenuAwakeCountKey, 0);
}

void Menu::Awake() {
    engine::Settings::SetInt(kMainMenuAwakeCountKey, MainMenuAwakeCount() + 1);
    // There may be no active renderer. The distance is a renderer setting, not the menu's own, so
    // it stays until another screen changes it, as MinecraftGUI does.
    if (engine::Renderer* renderer = engine::Renderer::Active()) renderer->settings.shadowDistance = 1000.0f;
    engine::Application::SetTargetFrameRate(600);
    // Once per process: the hand-over runs after the menu itself has gone with its scene.
    static int listener = 0;
    // The menu wakes again on each return to it; the check on the stored listener keeps the
    // hand-over from being subscribed twice.
    if (engine::SceneManager::activeSceneBuildIndex() <= 0 &&
        !engine::SceneManager::HasSceneLoadedListener(listener))
        listener = engine::SceneManager::AddSceneLoadedListener(&Menu::OnSceneLoaded);
}

void Menu::Start() {
    engine::Scene& scene = gameObject().scene();
    panels_.Record(scene, kAlertPanel);
    panels_.Record(scene, kLoadingPanel);
    LoadScene.reset();
}

void Menu::Update() {
    if (!LoadScene) return;
    const std::string name = *LoadScene;
    // Cleared before the routine starts, or the next Update would start a second load.
    LoadScene.reset();
    app::FreeTextureMemory(gameObject().scene());
    // Any name other than "ARViewer" leads to the editor.
    engine::StartRoutine(*this, app::LoadSceneRoutine(name == "ARViewer" ? "ARViewer" : "Editor"));
}

void Menu::RequestScene(const std::string& name) {
    PlaySound(AudioEnum::Up);
    panels_.Show(kLoadingPanel);
    LoadScene = name;
}

void Menu::NewButtonClicked() {
    RequestScene("Editor");
}
void Menu::ARViewerButtonClicked() {
    RequestScene("ARViewer");
}

void Menu::ShowAlert(const std::string& title, const std::string& details) {
    app::SetLabelText(gameObject().scene(), "AlertPanelTitle", title);
    app::SetLabelText(gameObject().scene(), "AlertPanelDetails", details);
    panels_.Show(kAlertPanel);
}

void Menu::HideAlert() {
    panels_.Hide(kAlertPanel);
}

void Menu::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != "Editor" && scene.name() != "ARViewer") return;
    engine::GameObject* object = scene.Find("Creation");
    Creation* creation = object ? object->GetComponent<Creation>() : nullptr;
    // A scene without a usable Creation is logged and left as it is.
    if (!creation || !creation->Editor()) {
        engine::Log::Warning("The scene \"" + scene.name() + "\" has no \"Creation\" to open");
        return;
    }
    const Item& item = activeItem();
    // A false result means that no file was found and gives a warning; an exception is logged as
    // an error and stops here, so it does not reach the scene loading that called the listener.
    try {
        if (!creation->Editor()->Load(item.storageID, item.absolutePath))
            engine::Log::Warning("No creation file for \"" + item.storageID + "\"");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cannot open the creation: ") + e.what());
    }
}
