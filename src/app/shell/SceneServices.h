#pragma once
// The scene's services, found through one locator. Every scene has one `Utilities::Locator` component
// (the scene files call its type "Utilities") whose eight references are set in the scene file; when it
// wakes it publishes each of them to the process-wide property of the same name below, replacing what
// the previous scene published. A reference the scene leaves empty is published as absent, so after a
// scene change no property points into the scene that was left. Components read the properties when
// they need them and never keep one across a scene change.
//
// The other helpers of namespace Utilities (geometry, file names, packaged files) live with the layers
// that use them; these are the app's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace app {
class AlertScreen;
}

class ARViewerGUI;
class CameraControl;
class Creation;
class Language;
class Menu;
class MinecraftGUI;
class NetworkCall;  // the print-order client, reached through the menu scene
class SoundEffects;

namespace Utilities {

// The three scenes; each value's name is its scene's name and the value its build index.
enum class SceneID : int32_t { Menu = 0, Editor = 1, ARViewer = 2 };
const char* SceneName(SceneID id);

// The eight references, as a scene sets them and as they are published.
struct References {
    ::Menu* menu = nullptr;
    ::ARViewerGUI* arViewerGUI = nullptr;
    ::MinecraftGUI* minecraftGUI = nullptr;
    ::CameraControl* cameraControl = nullptr;
    ::SoundEffects* soundEffects = nullptr;
    ::Language* language = nullptr;
    ::Creation* creation = nullptr;
    ::NetworkCall* networkCall = nullptr;
};

class Locator : public engine::Component, public References {
  public:
    // Publishes the eight references (and the creation's transform for the geometry helpers).
    void Awake() override;
    // Withdraws whatever of this scene is still published.
    void OnDestroy() override;

  private:
    std::vector<app::AlertScreen*> alertScreens_;  // this scene's, found when it wakes
};

::Menu* Menu();
::ARViewerGUI* ARViewerGUI();
::MinecraftGUI* MinecraftGUI();
::CameraControl* CameraControl();
::SoundEffects* SoundEffects();
::Language* Language();
::Creation* Creation();
::NetworkCall* NetworkCall();
void SetMenu(::Menu* value);
void SetARViewerGUI(::ARViewerGUI* value);
void SetMinecraftGUI(::MinecraftGUI* value);
void SetCameraControl(::CameraControl* value);
void SetSoundEffects(::SoundEffects* value);
void SetLanguage(::Language* value);
void SetCreation(::Creation* value);
void SetNetworkCall(::NetworkCall* value);

// The active scene by its name: Menu, Editor or ARViewer in that order; any other name counts as Menu.
SceneID CurrentScene();

// The message box of whichever screen is present: ShowAlert on the alert screens (the menu, the AR
// screen, the editor panel) of the scene whose Locator is published. Nothing is queued: a second alert
// replaces the first one's texts.
void Alert(const std::string& title, const std::string& details);

}  // namespace Utilities
