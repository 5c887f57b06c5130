#pragma once
// Sound playback through SDL's audio device: WAV clips mixed in software with one global volume.
// Without a sound card (or with SDL_AUDIODRIVER=dummy) playback still runs and makes no sound; the disk
// driver (SDL_AUDIODRIVER=disk) writes the mixed samples to a file, which tests read.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AudioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A decoded sound: interleaved stereo float samples at Audio::kSampleRate, whatever the file had.
class AudioClip {
  public:
    // Interface sounds are short: a longer clip, or a sample rate outside what WAV files are recorded
    // at, says the file is damaged, and would cost memory without bound once converted.
    static constexpr int kMaxSeconds = 60;
    static constexpr int kMaxFrames = kMaxSeconds * 48000;
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;

    // Throws AudioError for a missing or unreadable file, and for one outside the bounds above.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name);

    const std::string& name() const { return name_; }
    int frames() const { return static_cast<int>(samples_.size() / 2); }
    float length() const;  // seconds
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::string name_;
    std::vector<float> samples_;
};

namespace Audio {

constexpr int kSampleRate = 48000;

// Opens the output device; false (and a log line) when there is none: Play then does nothing.
bool Open();
void Close();
bool isOpen();

// Starts the clip now, mixed with whatever else plays; `volumeScale` (0..1) multiplies the global volume.
void Play(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
// The one looping source: plays `clip` over and over until StopLoop; does nothing while a loop plays.
void PlayLoop(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
void StopLoop();
bool isLooping();
void StopAll();
// Clips still playing.
int playingCount();

// The global volume, 0 (silent) to 1; applied while mixing, so it affects sounds already playing.
void SetVolume(float volume);
float volume();

}  // namespace Audio
}  // namespace engine
