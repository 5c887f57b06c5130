#pragma once
// The two interface sounds of a scene and the global sound switch. Every frame it sets the global volume
// from the setting "PlaySounds" (default 1): muting is a settings change that every scene follows from
// the next frame on, without touching single sounds.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"

enum class AudioEnum : int32_t { Down = 0, Up = 1 };

class SoundEffects : public engine::Component {
  public:
    static constexpr const char* kPlaySoundsKey = "PlaySounds";

    void Update() override;

    // Stops the scene's looping sound, then plays the clip once at volume scale 0.7, mixed with whatever
    // else already plays.
    void PlayAudioClipOnce(AudioEnum audioFile) const;
    // Loops the clip quietly (volume 0.1) unless a loop already plays.
    void LoopAudioClip(AudioEnum audioFile) const;
    void StopAudioClip() const;
    // The clip for `audioFile`; nullptr when it could not be loaded. The clips "Sounds/Down.wav" and
    // "Sounds/Up.wav" of the package are read when a sound is first wanted, so a scene that never plays
    // one (the command line's) reads none; a missing one is logged and stays silent.
    std::shared_ptr<const engine::AudioClip> TypeToAudioClip(AudioEnum audioFile) const;

  private:
    void LoadClips() const;

    mutable std::array<std::shared_ptr<const engine::AudioClip>, 2> clips_;
    mutable bool loaded_ = false;
};

// Plays the sound through the scene's published SoundEffects, if there is one.
void PlaySound(AudioEnum audioFile);
