/*
 * Shortens the shadow distance to 10 units when the editor screen wakes, and fills, shows and
 * hides an alert box whose panel Start records first.
 */
#include "app/MinecraftGUI.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"

namespace {}  // namespace

void MinecraftGUI::Awake() {
    // Replaces the 1000 that Menu sets on the same renderer; without a renderer nothing happens.
    if (engine::Renderer* renderer = engine::Renderer::Active()) renderer->settings.shadowDistance = 10.0f;
}

void MinecraftGUI::Start() {
    panels_.Record(gameObject().scene(), "AlertPanel");
}

void MinecraftGUI::ShowAlert(const std::string& title, const std::string& details) {
    app::SetLabelText(gameObject().scene(), "AlertPanelTitle", title);
    app::SetLabelText(gameObject().scene(), "AlertPanelDetails", details);
    panels_.Show("AlertPanel");
}

void MinecraftGUI::HideAlert() {
    panels_.Hide("AlertPanel");
}
