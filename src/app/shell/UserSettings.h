#pragma once
// The one settings component of the process: the first that wakes becomes Instance and is kept across
// scene changes; one in a later scene destroys its own object on waking and leaves Instance as it was.
#include "engine/Component.h"

namespace engine::ui {
class Image;
}

class UserSettings : public engine::Component {
  public:
    static UserSettings* Instance();

    bool SoundActive = false;
    engine::ui::Image* SoundButtonImage = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Flips the listener volume between 0 and 1 and the sprite of "SoundButtonImage" between
    // "Minecraft/Sound_off" and "Minecraft/Sound_on". "PlaySounds" is not written: where a SoundEffects
    // runs, the setting decides the volume again on the next frame.
    void ToggleSoundButton();
};
