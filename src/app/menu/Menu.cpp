// The main menu's controller: the open request it hands to the next scene, waking and starting, the
// start screen's demo model and the hand-over of the chosen creation once the next scene has loaded.
#include "app/menu/Menu.h"

#include <filesystem>

#include "app/editor_panel/MinecraftGUI.h"
#include "app/menu/MenuCamera.h"
#include "app/menu/MenuModels.h"
#include "app/menu/MenuNames.h"
#include "app/menu/NetworkCall.h"
#include "app/shell/SceneChange.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PointerMarkers.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "storage/StreamingAssets.h"

using namespace app::menu_names;

// ---- The open request ----

Item& Menu::activeItem() {
    // A function-local static lives as long as the process, so the request survives the menu that
    // made it and can be read by OnSceneLoaded in the next scene. The three accessors below work
    // the same way.
    static Item item;
    return item;
}
// When true, the hand-over to the Editor scene opens absoluteLoadPath() instead of the active
// item.
bool& Menu::fileExtensionLoad() {
    static bool fromInbox = false;
    return fromInbox;
}
std::string& Menu::absoluteLoadPath() {
    static std::string path;
    return path;
}
// Taken and cleared by Start, so a waiting file is offered by one menu only.
std::optional<std::string>& Menu::desktopInboxFile() {
    static std::optional<std::string> file;
    return file;
}

int Menu::AppLaunchCount() {
    return engine::Settings::GetInt(kAppLaunchCountKey, 0);
}
int Menu::MainMenuAwakeCount() {
    return engine::Settings::GetInt(kMainMenuAwakeCountKey, 0);
}

bool Menu::ShouldAskForRating(int appLaunchCount, int mainMenuAwakeCount, bool hasSentToRating) {
    if (hasSentToRating) return false;
    // The counts are compared for equality, not as thresholds: 5 launches with 17 menu wakes asks,
    // 5 with 18 does not.
    return appLaunchCount == 4 || appLaunchCount == 12 || mainMenuAwakeCount == 17 ||
           mainMenuAwakeCount == 42;
}

std::string Menu::MyCreationsTitle(int n) {
    std::string title = Localized(n == 0 ? "my_creations" : n == 1 ? "my_1_creation" : "my_x_creations");
    // Replaces the three characters of the first "{0}" with the number: for n = 5, "{0} creations"
    // becomes "5 creations". A string without the placeholder is shown as it is.
    if (const size_t at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, std::to_string(n));
    return title;
}

// ---- Lifecycle ----

void Menu::Awake() {
    // Counted before Start reads it, so the rating check includes this wake: a stored 16 is
    // already 17 there.
    engine::Settings::Increment(kMainMenuAwakeCountKey);
    if (engine::Renderer* renderer = engine::Renderer::Active()) renderer->settings.shadowDistance = 1000.0f;
    engine::Application::SetTargetFrameRate(600);
    // A fresh menu opens nothing until a detail panel's action says which creation.
    activeItem() = Item{};
    // Cleared along with the item; a flag left from an earlier inbox file would make the next edit
    // open that file instead of the chosen creation.
    fileExtensionLoad() = false;
    absoluteLoadPath().clear();

    engine::Scene& scene = gameObject().scene();
    // The browser asks which list is shown before this menu starts.
    userCreationRect_ = ComponentOn<engine::ui::RectTransform>(scene, "UserCreationsContent");
    featuredCreationRect_ = ComponentOn<engine::ui::RectTransform>(scene, "FeaturedCreationsContent");
    // With nothing stored yet, sounds are on and pointer markers off.
    const bool playSounds = engine::Settings::GetInt(kPlaySoundsKey, 1) == 1;
    const bool showPointers = engine::Settings::GetInt(kShowPointersKey, 0) == 1;
    if (auto* sound = ComponentOn<engine::ui::Toggle>(scene, "ToggleSound")) {
        // Restoring the stored state must not look like a tap, so listeners are not notified. The
        // toggle's value is then written back, which also stores the default on a first run.
        sound->SetIsOnWithoutNotify(playSounds);
        engine::Settings::SetInt(kPlaySoundsKey, sound->isOn() ? 1 : 0);
    }
    ShowSpeaker(playSounds);
    if (auto* pointers = ComponentOn<engine::ui::Toggle>(scene, "TogglePointers")) {
        pointers->SetIsOnWithoutNotify(showPointers);
        engine::Settings::SetInt(kShowPointersKey, pointers->isOn() ? 1 : 0);
    }
    // Once per process: the hand-over runs after the menu itself has gone with its scene.
    static int listener = 0;
    // The kept ID shows whether the listener is still registered when a later menu wakes. A second
    // registration would load the creation twice for each scene change.
    if (engine::SceneManager::activeSceneBuildIndex() <= 0 &&
        !engine::SceneManager::HasSceneLoadedListener(listener))
        listener = engine::SceneManager::AddSceneLoadedListener(&Menu::OnSceneLoaded);
    // The root menu's place on the start screen, as authored: its rise from there is measured in canvas
    // units, which mean the same before and after the first layout.
    if (ButtonContainerTransform)
        if (const auto* rect = ButtonContainerTransform->GetComponent<engine::ui::RectTransform>())
            buttonContainerRestY_ = rect->anchoredPosition().y;
    // Kept index for index with crosshairs: a null entry gets a zero position, so the entries
    // after it still match their markers.
    crosshairsStartPositions_.clear();
    for (engine::GameObject* crosshair : crosshairs)
        crosshairsStartPositions_.push_back(crosshair ? crosshair->transform().position()
                                                      : engine::Vector3(0.0f));
}

void Menu::Start() {
    engine::Scene& scene = gameObject().scene();
    if (engine::GameObject* gallery = scene.Find("Gallery Creation")) gallery->SetActive(false);
    menuAnim_ = gameObject().GetComponent<engine::ui::Animator>();
    LoadScene.reset();
    for (const char* panel : kPopups) panels_.Record(scene, panel);
    // ParallaxAndOrbit places the holder relative to this fixed point each frame, so the offsets
    // do not add up over time.
    if (ModelHolderTransform) modelHolderStartPosition_ = ModelHolderTransform->transform().position();
    clouds_ = scene.Find("Clouds");
    pressedLook_.Bind(scene, app::PressedLook::MenuRows());

    SetTabAlpha("TabRightText", kFadedTab);
    if (::NetworkCall* network = Utilities::NetworkCall()) network->SetPanel(this);
    AttachExports();
    LoadDemoModel();
    UpdateMyCreationsTitle();

    if (ShouldAskForRating(AppLaunchCount(), MainMenuAwakeCount(),
                           engine::Settings::GetInt(kHasSentToRatingKey, 0) == 1))
        ToggleRateMenu(false);
    if (engine::Settings::GetInt(kHasShownFeaturedCreationsKey, 0) != 0) {
        SetActive("AttentionIconMyCreations", false);
        SetActive("AttentionIconFeaturedCreations", false);
    }
    // The exchange empties the slot before the offer is made, so returning to the menu does not
    // offer the same file again.
    if (std::optional<std::string> file = std::exchange(desktopInboxFile(), std::nullopt))
        OfferInboxFile(*file);
}

void Menu::LoadDemoModel() {
    // The demo is decoration: without a model or editor it is skipped, and a failed load is only
    // logged, so the rest of Start still runs.
    if (!demoModel || !demoModel->Editor()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(app::kMenuModelNames.size()));
    const std::string name(app::kMenuModelNames[static_cast<size_t>(pick)]);
    try {
        const std::string folder =
            Utilities::GetStreamingAssetMenuModel(std::string(app::kMenuModelFolder) + name);
        // The true says that the argument is a folder path and not a storage ID.
        demoModel->Editor()->Load(folder, true);
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot show the demo model \"" + name + "\": " + e.what());
    }
}

void Menu::Update() {
    ParallaxAndOrbit();
    UpdatePointers();
    pressedLook_.Update();
    StartRequestedExports();
    if (LoadScene) {
        // Copied first, because the reset destroys the string. The reset itself keeps the
        // following frames from starting the load again.
        const std::string name = *LoadScene;
        LoadScene.reset();
        app::FreeTextureMemory(gameObject().scene());
        // Every name except "ARViewer" leads to the Editor scene, so the target is always one of
        // the two that OnSceneLoaded handles.
        engine::StartRoutine(*this, app::LoadSceneRoutine(name == "ARViewer" ? "ARViewer" : "Editor"));
    }
}

void Menu::ParallaxAndOrbit() {
    // Runs first, so a drag made in this frame already counts in the camera position set below.
    TurnDemo();
    rotationY = app::MenuCamera::Advance(rotationY, engine::Time::deltaTime());
    engine::Camera* camera = engine::Camera::main();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (ModelHolderTransform && camera) {
        // The demo follows the root menu at half its speed on screen: the container's rise in pixels,
        // taken to world units at the orbit's distance.
        const float unitsPerPixel = app::MenuCamera::UnitsPerPixel(width, height, camera->fieldOfView);
        // Computed from the start position each time. With a rise of 200 pixels and 0.01 units per
        // pixel the holder stands 0.5 * 200 * 0.01 = 1 unit above it.
        ModelHolderTransform->transform().SetPosition(
            modelHolderStartPosition_ +
            engine::Vector3(0.0f, 0.5f * ButtonContainerRise() * unitsPerPixel, 0.0f));
    }
    // The clouds' ring around the demo grows with the orbit, so no cloud comes between.
    if (clouds_)
        clouds_->transform().localScale = engine::Vector3(app::MenuCamera::CloudRingScale(width, height));
    if (!camera || !MenuModel) return;
    // Read after the holder has been moved, so the orbit centres on where the model stands in this
    // frame.
    const engine::Vector3 holder = MenuModel->transform().position();
    engine::Transform& eye = camera->transform();
    eye.SetPosition(app::MenuCamera::Position(holder, rotationY, manualRotationY, width, height));
    // Must follow SetPosition, since the direction to the target depends on where the camera
    // stands.
    eye.LookAt(app::MenuCamera::Target(holder));
}

float Menu::ButtonContainerRise() const {
    const auto* rect = ButtonContainerTransform
                           ? ButtonContainerTransform->GetComponent<engine::ui::RectTransform>()
                           : nullptr;
    if (!rect) return 0.0f;
    // Canvas units to screen pixels: the canvas's object carries its scale.
    return (rect->anchoredPosition().y - buttonContainerRestY_) * gameObject().transform().lossyScale().y;
}

void Menu::TurnDemo() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Vector3 at(pointer, 0.0f);
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press on a control is the control's, not a turn of the model.
        engine::ui::EventSystem* events = engine::ui::EventSystem::current();
        // Without an event system no control can claim the press, so it starts a drag.
        dragging = !(events && events->IsPointerOverGameObject());
        // Taken anew at each press; otherwise the first move would include the whole distance from
        // the last drag and the model would jump.
        lastDragPosition = at;
    }
    // Checked before the turn below, so the frame of the release no longer moves the model.
    if (engine::Input::GetMouseButtonUp(0)) dragging = false;
    if (engine::Input::GetMouseButton(0) && dragging) {
        // Only the sideways movement since the last frame counts: from x = 100 to 130 the step is
        // 30 pixels, and the next one is measured from 130.
        manualRotationY = app::MenuCamera::Drag(manualRotationY, at.x - lastDragPosition.x,
                                                static_cast<float>(engine::Screen::width()));
        lastDragPosition = at;
    }
}

void Menu::UpdatePointers() {
    // The setting is read each frame, so a change shows at once without the toggle having to tell
    // the menu.
    engine::PlacePointerMarkers(crosshairs, crosshairsStartPositions_,
                                engine::Settings::GetInt(kShowPointersKey, 0) == 1);
}

// ---- Hand-over ----

void Menu::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    // The listener hears of other scene loads too, the menu's own included, and those have nothing
    // to open. The method runs without a Menu object and relies on the static request alone.
    if (scene.name() != "Editor" && scene.name() != "ARViewer") return;
    engine::GameObject* object = scene.Find("Creation");
    Creation* creation = object ? object->GetComponent<Creation>() : nullptr;
    if (!creation || !creation->Editor()) {
        engine::Log::Warning("The scene \"" + scene.name() + "\" has no \"Creation\" to open");
        return;
    }
    const Item& item = activeItem();
    // The inbox flag counts only for the Editor scene; ARViewer opens the active item by its
    // storage ID even when the flag is set.
    const bool fromInbox = scene.name() == "Editor" && fileExtensionLoad();
    try {
        const bool loaded = fromInbox ? creation->Editor()->Load(absoluteLoadPath(), true)
                                      : creation->Editor()->Load(item.storageID, false);
        // A false result is reported here and an exception below. Neither ends the hand-over, so
        // the steps after the load still run.
        if (!loaded) engine::Log::Warning("No creation file for \"" + item.storageID + "\"");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cannot open the creation: ") + e.what());
    }
    // A package from the inbox joins the store only when the user saves it, so leaving asks to save.
    if (fromInbox) {
        creation->Editor()->LocalStorageID.reset();
        if (::MinecraftGUI* gui = Utilities::MinecraftGUI()) gui->SetCreationHasBeenLoadedFromInbox(true);
    }
    // Set after the load so that the item's title wins over the name read from the file. An item
    // without a title leaves the loaded name alone.
    if (item.itemTitle) creation->Editor()->MetaData.name = item.itemTitle;
}
