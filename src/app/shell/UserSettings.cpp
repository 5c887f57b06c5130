/*
 * Keeps a single settings object alive across scenes and switches the sound from its button. Awake
 * claims the global pointer or removes the newcomer, and OnDestroy releases it.
 */
#include "app/shell/UserSettings.h"

#include "app/shell/AssetTextures.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"

namespace {
UserSettings* gInstance = nullptr;
}

UserSettings* UserSettings::Instance() {
    return gInstance;
}

void UserSettings::Awake() {
    if (gInstance && gInstance != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    gInstance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void UserSettings::OnDestroy() {
    // A rejected duplicate passes through here too; the test keeps it from clearing the real
    // instance.
    if (gInstance == this) gInstance = nullptr;
}

void UserSettings::ToggleSoundButton() {
    // Looked up at each toggle because this object outlives the scene that holds the button's
    // image.
    if (engine::SceneManager::GetActiveScene())
        if (engine::GameObject* object = engine::SceneManager::GetActiveScene()->Find("SoundButtonImage"))
            SoundButtonImage = object->GetComponent<engine::ui::Image>();
    // Sprite and volume follow from the old state, so the flip must come after both.
    const char* sprite = SoundActive ? "Minecraft/Sound_off" : "Minecraft/Sound_on";
    engine::Audio::SetVolume(SoundActive ? 0.0f : 1.0f);
    SoundActive = !SoundActive;
    if (SoundButtonImage) SoundButtonImage->sprite = app::LoadSprite(sprite);
}
