/*
 * Decodes WAV data into clips of one fixed format and mixes the playing ones in a callback on
 * SDL's audio thread. FromWav does all checking and conversion up front, so Mix only adds samples.
 * Open starts the device; Play and PlayLoop append voices, Mix advances them and drops those that
 * are finished, and the stop calls remove them early. The voice list is shared with the audio
 * thread, so it is touched under the device lock, while the volume is atomic and needs none.
 * Without an open device the play and stop calls do nothing.
 */
#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioError("Cannot open sound " + path);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWav(bytes, path);
}

namespace {

uint32_t LittleEndian32(std::span<const uint8_t> bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The WAV reader takes each chunk's length as given and allocates it before reading: every chunk up to
// and including the samples must lie within the file, or the file is refused as cut short.
void CheckChunksFit(std::span<const uint8_t> bytes, const std::string& name) {
    constexpr size_t kRiffHeader = 12, kChunkHeader = 8;
    if (bytes.size() < kRiffHeader) return;  // not a RIFF file: the reader says so itself
    // The chunks start after the 12-byte RIFF header, each with a 4-byte id and a 4-byte length.
    // If the file ends without a "data" chunk, the loop just ends and the reader decides.
    for (size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        // Held in 64 bits so that adding a length near 4 GB to the offset cannot wrap and pass the
        // check.
        const uint64_t length = LittleEndian32(bytes, at + 4);
        if (at + kChunkHeader + length > bytes.size())
            throw AudioError("WAV sound " + name + " is cut short: a chunk claims " + std::to_string(length) +
                             " bytes, more than the file holds");
        if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4, "data"))
            return;
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += kChunkHeader + length + (length & 1);  // chunks are padded to even lengths
    }
}

}  // namespace

// The stream reads `bytes` in place, so they must stay valid during the call; the clip keeps only
// converted samples. Each failure path frees what SDL has handed out so far before it throws.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string name) {
    CheckChunksFit(bytes, name);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) throw AudioError("Cannot read sound " + name + ": " + SDL_GetError());
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, also on failure, so it is not closed here.
    if (!SDL_LoadWAV_RW(stream, 1, &wav, &data, &length))
        throw AudioError("Unreadable WAV sound " + name + ": " + SDL_GetError());
    if (wav.freq < kMinSampleRate || wav.freq > kMaxSampleRate) {
        SDL_FreeWAV(data);
        throw AudioError("Sound " + name + " has a sample rate of " + std::to_string(wav.freq) +
                         " Hz, not between " + std::to_string(kMinSampleRate) + " and " +
                         std::to_string(kMaxSampleRate));
    }
    // Everything is converted once, here, to the mixer's format.
    SDL_AudioStream* converter =
        SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, Audio::kSampleRate);
    if (!converter) {
        SDL_FreeWAV(data);
        throw AudioError("Unsupported WAV format in " + name + ": " + SDL_GetError());
    }
    // The resampler holds back its filter's tail even when flushed: feed silence after the sound and cut
    // the result to the converted length.
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    // 16-bit stereo has 16 / 8 * 2 = 4 bytes a frame. 22050 such frames at 44100 Hz become 22050 *
    // 48000 / 44100 = 24000 output frames; the 0.5 rounds to the nearest.
    const size_t sourceFrames = frameBytes > 0 ? length / static_cast<Uint32>(frameBytes) : 0;
    const auto frames =
        static_cast<size_t>(static_cast<double>(sourceFrames) * Audio::kSampleRate / wav.freq + 0.5);
    // Checked before converting, so an overlong sound never grows the sample vector.
    if (frames > static_cast<size_t>(kMaxFrames)) {
        SDL_FreeWAV(data);
        SDL_FreeAudioStream(converter);
        throw AudioError("Sound " + name + " is longer than " + std::to_string(kMaxSeconds) + " seconds");
    }
    // A tenth of a second plus 64 frames in the source's own format: 4474 frames at 44100 Hz.
    // Unsigned 8-bit samples rest at 0x80, so zeros there would be a loud offset instead of
    // silence.
    std::vector<Uint8> silence(
        static_cast<size_t>(std::max(frameBytes, 1)) * static_cast<size_t>(wav.freq / 10 + 64),
        wav.format == AUDIO_U8 ? 0x80 : 0);
    const bool put = SDL_AudioStreamPut(converter, data, static_cast<int>(length)) == 0 &&
                     SDL_AudioStreamPut(converter, silence.data(), static_cast<int>(silence.size())) == 0 &&
                     SDL_AudioStreamFlush(converter) == 0;
    SDL_FreeWAV(data);
    if (!put) {
        SDL_FreeAudioStream(converter);
        throw AudioError("Cannot convert sound " + name + ": " + SDL_GetError());
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    float buffer[4096];
    for (int got; (got = SDL_AudioStreamGet(converter, buffer, sizeof buffer)) > 0;)
        clip->samples_.insert(clip->samples_.end(), buffer, buffer + got / static_cast<int>(sizeof(float)));
    SDL_FreeAudioStream(converter);
    // Cuts off the converted silence. The count is in frames, doubled for the two channels, so the
    // clip always holds whole stereo pairs.
    clip->samples_.resize(std::min(clip->samples_.size() / 2, frames) * 2);
    return clip;
}

float AudioClip::length() const {
    return static_cast<float>(frames()) / static_cast<float>(Audio::kSampleRate);
}

namespace Audio {
namespace {

struct Voice {
    std::shared_ptr<const AudioClip> clip;
    // Counts single floats, two per stereo frame.
    size_t position = 0;  // in samples
    float gain = 1.0f;
    bool loops = false;  // the looping source's voice: starts over at its end until stopped
};

struct Mixer {
    // 0 means closed. It is read without a lock, so opening, closing and playing belong on one
    // thread.
    SDL_AudioDeviceID device = 0;
    std::vector<Voice> voices;  // guarded by the device lock while it is open
    // Atomic because Mix reads it while SetVolume writes it without the device lock.
    std::atomic<float> volume{1.0f};
};

Mixer& M() {
    static Mixer mixer;
    return mixer;
}

// Runs on SDL's audio thread with the device locked.
void Mix(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const size_t count = static_cast<size_t>(bytes) / sizeof(float);
    std::fill(out, out + count, 0.0f);
    Mixer& m = M();
    const float master = m.volume.load();
    for (Voice& voice : m.voices) {
        const std::vector<float>& samples = voice.clip->samples();
        const float gain = voice.gain * master;
        // A looping clip shorter than the buffer is repeated within it: with 2048 floats to fill
        // and 1000 samples, n is 1000, 1000 and 48, and the next call goes on from 48. A voice
        // that does not loop stops at its end and leaves the rest as it was.
        for (size_t at = 0; at < count && voice.position < samples.size();) {
            const size_t n = std::min(count - at, samples.size() - voice.position);
            for (size_t i = 0; i < n; ++i) out[at + i] += samples[voice.position + i] * gain;
            at += n;
            voice.position += n;
            if (voice.loops && voice.position == samples.size()) voice.position = 0;
        }
    }
    // A looping voice was set back to 0 at its end, so it stays. This can release the last
    // reference to a clip, which is then destroyed on the audio thread.
    std::erase_if(m.voices, [](const Voice& v) { return v.position >= v.clip->samples().size(); });
    // Voices are summed without scaling: two at 0.8 give 1.6, cut to 1.
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace

bool Open() {
    Mixer& m = M();
    if (m.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Mix;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants behind the callback.
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m.device) {
        Log::Warning(std::string("No audio device: ") + SDL_GetError());
        // Undoes the init above, so a later Open starts afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; Mix is not called until this.
    SDL_PauseAudioDevice(m.device, 0);
    return true;
}

void Close() {
    Mixer& m = M();
    if (!m.device) return;
    // Once this returns the callback no longer runs, so the voices can be cleared without the
    // lock.
    SDL_CloseAudioDevice(m.device);
    m.device = 0;
    m.voices.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool isOpen() {
    return M().device != 0;
}

void Play(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Mixer& m = M();
    if (!m.device || !clip || clip->samples().empty()) return;
    SDL_LockAudioDevice(m.device);
    // Written as "> 0" so that NaN falls to 0 as well. A voice at gain 0 still runs to its end and
    // is counted.
    m.voices.push_back({std::move(clip), 0, volumeScale > 0.0f ? std::min(volumeScale, 1.0f) : 0.0f});
    SDL_UnlockAudioDevice(m.device);
}

void PlayLoop(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Mixer& m = M();
    if (!m.device || !clip || clip->samples().empty()) return;
    SDL_LockAudioDevice(m.device);
    // Checked under the same lock as the push, so there is at most one looping voice. To change
    // the loop's clip or volume, call StopLoop first.
    if (std::none_of(m.voices.begin(), m.voices.end(), [](const Voice& v) { return v.loops; }))
        m.voices.push_back(
            {std::move(clip), 0, volumeScale > 0.0f ? std::min(volumeScale, 1.0f) : 0.0f, true});
    SDL_UnlockAudioDevice(m.device);
}

void StopLoop() {
    Mixer& m = M();
    if (!m.device) return;
    SDL_LockAudioDevice(m.device);
    std::erase_if(m.voices, [](const Voice& v) { return v.loops; });
    SDL_UnlockAudioDevice(m.device);
}

bool isLooping() {
    Mixer& m = M();
    if (!m.device) return false;
    SDL_LockAudioDevice(m.device);
    const bool looping =
        std::any_of(m.voices.begin(), m.voices.end(), [](const Voice& v) { return v.loops; });
    SDL_UnlockAudioDevice(m.device);
    return looping;
}

void StopAll() {
    Mixer& m = M();
    if (!m.device) return;
    SDL_LockAudioDevice(m.device);
    m.voices.clear();
    SDL_UnlockAudioDevice(m.device);
}

int playingCount() {
    Mixer& m = M();
    if (!m.device) return 0;
    SDL_LockAudioDevice(m.device);
    // Includes the looping voice. A clip leaves the count when its last samples are mixed,
    // slightly before they are heard.
    const int count = static_cast<int>(m.voices.size());
    SDL_UnlockAudioDevice(m.device);
    return count;
}

void SetVolume(float volume) {
    M().volume.store(volume > 0.0f ? std::min(volume, 1.0f) : 0.0f);
}  // NaN: silent
float volume() {
    return M().volume.load();
}

}  // namespace Audio
}  // namespace engine
