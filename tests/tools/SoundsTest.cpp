/*
 * Checks the synthesized click sounds and the WAV files made from them. Each voice function
 * supplies the settings that SynthesizeClick turns into 16-bit samples, and EncodeWav wraps
 * samples in a 44-byte header. The encoder is tested by loading its output with SDL and by reading
 * header fields byte by byte. The samples themselves are tested for length, loudness, silent ends,
 * relative pitch and repeatability.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sounds/ClickSynth.h"
#include "sounds/WavEncoding.h"

namespace {

struct NamedVoice {
    const char* name;
    sounds::ClickVoice (*voice)();
};
// Tests that loop over this table cover a voice added here without further change; the name only
// labels failures.
const NamedVoice kVoices[] = {{"Down", sounds::DownVoice}, {"Up", sounds::UpVoice}};

uint32_t ReadLittleEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    // Shifting the bytes into place gives the same result on any host: 0x22, 0x56 become 0x5622 =
    // 22050. Reading past the end throws through at().
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
    return value;
}

// Zero crossings per second: a plain estimate of pitch.
double CrossingRate(const std::vector<int16_t>& samples) {
    int crossings = 0;
    // Zero counts as positive, so touching it from above is no crossing. A steady tone crosses
    // twice a cycle: 1000 Hz gives about 2000.
    for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings * static_cast<double>(sounds::kSampleRate) / samples.size();
}

}  // namespace

TEST(Sounds, WavFilesReadBackWithSdlAsMono16Bit44100) {
    for (const NamedVoice& named : kVoices) {
        SCOPED_TRACE(named.name);
        const std::vector<int16_t> samples = sounds::SynthesizeClick(named.voice());
        std::vector<uint8_t> wav = sounds::EncodeWav(samples, sounds::kSampleRate);

        SDL_AudioSpec format{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // The stream reads straight from wav, which must outlive it. The 1 passed to
        // SDL_LoadWAV_RW makes SDL close the stream.
        SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        ASSERT_NE(SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length), nullptr) << SDL_GetError();
        EXPECT_EQ(format.freq, 44100);
        EXPECT_EQ(format.format, AUDIO_S16LSB);
        EXPECT_EQ(format.channels, 1);
        // SDL gives the length in bytes, two per sample. A mismatch must stop the test, since the
        // comparison below reads that many bytes.
        ASSERT_EQ(length, samples.size() * 2);
        EXPECT_EQ(std::memcmp(buffer, wav.data() + 44, length), 0);
        SDL_FreeWAV(buffer);
    }
}

TEST(Sounds, HeaderIsTheCanonicalPcmLayout) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32767};
    const std::vector<uint8_t> wav = sounds::EncodeWav(samples, 22050);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own eight-byte chunk header: 54 - 8 = 46.
    EXPECT_EQ(ReadLittleEndian(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(ReadLittleEndian(wav, 16, 4), 16u);     // format chunk size
    EXPECT_EQ(ReadLittleEndian(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(ReadLittleEndian(wav, 22, 2), 1u);      // channels
    EXPECT_EQ(ReadLittleEndian(wav, 24, 4), 22050u);  // sample rate
    // 22050 frames of one 2-byte channel; the match with the usual 44100 sample rate is a
    // coincidence.
    EXPECT_EQ(ReadLittleEndian(wav, 28, 4), 44100u);  // byte rate
    EXPECT_EQ(ReadLittleEndian(wav, 32, 2), 2u);      // block align
    EXPECT_EQ(ReadLittleEndian(wav, 34, 2), 16u);     // bits per sample
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(ReadLittleEndian(wav, 40, 4), 10u);
    // The fourth sample starts at 44 + 3 * 2 = 50. The cast brings back the sign lost in the
    // unsigned read.
    EXPECT_EQ(static_cast<int16_t>(ReadLittleEndian(wav, 50, 2)), 32767);
    EXPECT_EQ(static_cast<int16_t>(ReadLittleEndian(wav, 52, 2)), -32767);
}

TEST(Sounds, NoSamplesIsAnEmptyButValidFile) {
    const std::vector<uint8_t> wav = sounds::EncodeWav({}, sounds::kSampleRate);
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(ReadLittleEndian(wav, 40, 4), 0u);
    EXPECT_THROW(sounds::EncodeWav({}, 0), std::invalid_argument);
}

TEST(Sounds, AreShortAudibleAndNeverClip) {
    for (const NamedVoice& named : kVoices) {
        SCOPED_TRACE(named.name);
        const std::vector<int16_t> samples = sounds::SynthesizeClick(named.voice());
        const double seconds = static_cast<double>(samples.size()) / sounds::kSampleRate;
        EXPECT_GE(seconds, 0.06);
        EXPECT_LE(seconds, 0.12);
        int peak = 0;
        // Widened to int first, so that even -32768 has an absolute value.
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767 * 0.9) << "headroom against clipping in the mixer";
        EXPECT_GT(peak, 32767 * 0.2) << "loud enough to hear";
    }
}

TEST(Sounds, StartAndEndInSilenceSoNothingClicks) {
    for (const NamedVoice& named : kVoices) {
        SCOPED_TRACE(named.name);
        const std::vector<int16_t> samples = sounds::SynthesizeClick(named.voice());
        // Guards front() and back(), and keeps size() - tail from wrapping below zero: at 44100 Hz
        // the tail is 220 samples.
        ASSERT_GT(samples.size(), 1000u);
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Limits are fractions of the voice's own peak, so they hold whatever its loudness.
        EXPECT_LT(std::abs(samples.front()), peak / 100);
        EXPECT_EQ(samples.back(), 0);
        // The last 5 ms have faded almost to nothing.
        const size_t tail = sounds::kSampleRate * 5 / 1000;
        for (size_t i = samples.size() - tail; i < samples.size(); ++i) {
            EXPECT_LT(std::abs(samples[i]), peak / 20) << "sample " << i;
        }
        // The attack rises over a few samples rather than jumping.
        EXPECT_LT(std::abs(samples[1] - samples[0]), peak / 10);
    }
}

TEST(Sounds, ReleaseTickIsHigherThanThePressPop) {
    EXPECT_GT(CrossingRate(sounds::SynthesizeClick(sounds::UpVoice())),
              1.5 * CrossingRate(sounds::SynthesizeClick(sounds::DownVoice())));
}

TEST(Sounds, AreTheSameOnEveryRun) {
    for (const NamedVoice& named : kVoices) {
        // Two separate runs must agree sample for sample, so any noise in a voice has to come from
        // a fixed seed.
        EXPECT_EQ(sounds::SynthesizeClick(named.voice()), sounds::SynthesizeClick(named.voice()))
            << named.name;
    }
}
