/*
 * Turns a request to leave for the menu into a scene change: LoadMenu only raises LoadScene, and
 * the next Update shows the loading panel and starts the loading routine. Start records the panels
 * under the names that the later Show and Hide calls use.
 */
#include "app/ARViewerGUI.h"

#include "app/SceneChange.h"
#include "app/SoundEffects.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {}  // namespace

void ARViewerGUI::Awake() {
    engine::Application::SetTargetFrameRate(600);
}

void ARViewerGUI::Start() {
    panels_.Record(gameObject().scene(), "AlertPanel");
    panels_.Record(gameObject().scene(), "LoadingPanel");
}

void ARViewerGUI::Update() {
    if (!LoadScene) return;
    // Lowered first, so one request starts one routine.
    LoadScene = false;
    panels_.Show("LoadingPanel");
    engine::StartRoutine(*this, app::LoadSceneRoutine("Menu"));
}

void ARViewerGUI::LoadMenu() {
    PlaySound(AudioEnum::Up);
    LoadScene = true;
}

void ARViewerGUI::ShowAlert(const std::string& title, const std::string& details) {
    app::SetLabelText(gameObject().scene(), "AlertPanelTitle", title);
    app::SetLabelText(gameObject().scene(), "AlertPanelDetails", details);
    panels_.Show("AlertPanel");
}

void ARViewerGUI::HideAlert() {
    panels_.Hide("AlertPanel");
}
