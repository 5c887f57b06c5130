/*
 * Plays two clips through the engine's audio and keeps the global volume in step with a stored
 * setting. Every request for a clip goes through TypeToAudioClip, which loads both files on the
 * first call and returns null for a failed one, so the callers skip playing it.
 */
#include "app/shell/SoundEffects.h"

#include <algorithm>

#include "app/shell/SceneServices.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Settings.h"

void SoundEffects::LoadClips() const {
    // Set before the attempt, so a file that fails is not read and logged again at each sound.
    loaded_ = true;
    const char* files[] = {"Sounds/Down.wav", "Sounds/Up.wav"};
    // The file order must match the values of AudioEnum. Each file has its own try, so one failure
    // leaves its slot null and the other still loads.
    for (size_t i = 0; i < clips_.size(); ++i) {
        try {
            clips_[i] = engine::AudioClip::LoadWav(engine::Assets::Resolve(files[i]).string());
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("No interface sound: ") + e.what());
        }
    }
}

void SoundEffects::Update() {
    // A stored 5 counts as 1 and a stored -3 as 0, so the volume is either full or off.
    engine::Audio::SetVolume(
        static_cast<float>(std::clamp(engine::Settings::GetInt(kPlaySoundsKey, 1), 0, 1)));
}

void SoundEffects::PlayAudioClipOnce(AudioEnum audioFile) const {
    engine::Audio::StopLoop();
    if (auto clip = TypeToAudioClip(audioFile)) engine::Audio::Play(clip, 0.7f);
}

void SoundEffects::LoopAudioClip(AudioEnum audioFile) const {
    if (auto clip = TypeToAudioClip(audioFile)) engine::Audio::PlayLoop(clip, 0.1f);
}

void SoundEffects::StopAudioClip() const {
    engine::Audio::StopLoop();
}

std::shared_ptr<const engine::AudioClip> SoundEffects::TypeToAudioClip(AudioEnum audioFile) const {
    if (!loaded_) LoadClips();
    const auto index = static_cast<size_t>(audioFile);
    // A negative value becomes a huge index in the cast, so this one test rejects both ends of the
    // range.
    return index < clips_.size() ? clips_[index] : nullptr;
}

void PlaySound(AudioEnum audioFile) {
    if (SoundEffects* sounds = Utilities::SoundEffects()) sounds->PlayAudioClipOnce(audioFile);
}
