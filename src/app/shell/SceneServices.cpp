/*
 * Holds one process-wide set of service pointers and one list of alert screens, which the free
 * functions below read and write. A Locator fills both when it wakes and, when destroyed, takes
 * back only what is still its own, so the order in which an old scene goes and a new one wakes
 * does not matter. The creation travels with its transform, which is why it is set through
 * SetCreation and not by plain assignment. The pointers are borrowed: nothing here deletes what
 * they point to.
 */
#include "app/shell/SceneServices.h"

#include "app/shell/AlertScreen.h"
#include "editing/Creation.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "model/Geometry.h"

namespace Utilities {
namespace {

References& P() {
    static References published;
    return published;
}

// The alert screens of the scene whose Locator woke last.
std::vector<app::AlertScreen*>& PublishedAlertScreens() {
    static std::vector<app::AlertScreen*> screens;
    return screens;
}

// Clears the published pointer only while it still equals `mine`. If another Locator has already
// published a different object, that one stays.
template <class T>
void Withdraw(T*& published, T* mine) {
    if (published == mine) published = nullptr;
}

}  // namespace

const char* SceneName(SceneID id) {
    switch (id) {
        case SceneID::Editor:
            return "Editor";
        case SceneID::ARViewer:
            return "ARViewer";
        case SceneID::Menu:
            break;
    }
    return "Menu";
}

void Locator::Awake() {
    // The cast picks out the References base, so one assignment copies all eight pointers,
    // including the null ones that clear what was published before.
    P() = static_cast<const References&>(*this);
    // The pointer is already stored by the line above; this call is needed to hand the creation's
    // transform, or null, to the geometry helpers.
    SetCreation(creation);
    alertScreens_ = gameObject().scene().FindObjectsOfType<app::AlertScreen>(true);
    PublishedAlertScreens() = alertScreens_;
}

void Locator::OnDestroy() {
    References& p = P();
    Withdraw(p.menu, menu);
    Withdraw(p.arViewerGUI, arViewerGUI);
    Withdraw(p.minecraftGUI, minecraftGUI);
    Withdraw(p.cameraControl, cameraControl);
    Withdraw(p.soundEffects, soundEffects);
    Withdraw(p.language, language);
    Withdraw(p.networkCall, networkCall);
    if (creation && p.creation == creation) SetCreation(nullptr);
    // The lists are compared by content, so a list published by another scene with different
    // screens is left alone.
    if (PublishedAlertScreens() == alertScreens_) PublishedAlertScreens().clear();
}

::Menu* Menu() {
    return P().menu;
}
::ARViewerGUI* ARViewerGUI() {
    return P().arViewerGUI;
}
::MinecraftGUI* MinecraftGUI() {
    return P().minecraftGUI;
}
::CameraControl* CameraControl() {
    return P().cameraControl;
}
::SoundEffects* SoundEffects() {
    return P().soundEffects;
}
::Language* Language() {
    return P().language;
}
::Creation* Creation() {
    return P().creation;
}
::NetworkCall* NetworkCall() {
    return P().networkCall;
}
void SetMenu(::Menu* value) {
    P().menu = value;
}
void SetARViewerGUI(::ARViewerGUI* value) {
    P().arViewerGUI = value;
}
void SetMinecraftGUI(::MinecraftGUI* value) {
    P().minecraftGUI = value;
}
void SetCameraControl(::CameraControl* value) {
    P().cameraControl = value;
}
void SetSoundEffects(::SoundEffects* value) {
    P().soundEffects = value;
}
void SetLanguage(::Language* value) {
    P().language = value;
}
void SetNetworkCall(::NetworkCall* value) {
    P().networkCall = value;
}

void SetCreation(::Creation* value) {
    P().creation = value;
    // The geometry helpers work in the frame of the published creation.
    SetCurrentCreationTransform(value ? &value->transform() : nullptr);
}

SceneID CurrentScene() {
    const std::string name = engine::SceneManager::activeSceneName();
    // The name "ARViewer" fails against Menu and Editor and matches on the third pass; a name that
    // matches none falls through to Menu.
    for (SceneID id : {SceneID::Menu, SceneID::Editor, SceneID::ARViewer})
        if (name == SceneName(id)) return id;
    return SceneID::Menu;
}

void Alert(const std::string& title, const std::string& details) {
    for (app::AlertScreen* screen : PublishedAlertScreens()) screen->ShowAlert(title, details);
}

}  // namespace Utilities
