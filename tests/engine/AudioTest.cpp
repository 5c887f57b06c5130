/*
 * Builds tone files in memory, converts them to clips and checks loudness, looping and the refusal
 * of bad input. Playback goes through SDL's disk driver, which writes the mixed samples to a
 * scratch file instead of a sound card, so a test can read back what would have been heard. The
 * player's device and volume are shared by the whole process, so the fixture sets the volume
 * before a test and closes the device after it. The conversion and error tests work on clips alone
 * and need no open device.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Audio.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono PCM WAV file of a sine tone.
std::vector<uint8_t> ToneWav(int sampleRate, float seconds, float amplitude) {
    const int frames = static_cast<int>(sampleRate * seconds);
    // 44 bytes of header followed by two bytes per frame; put and tag fill it strictly in order
    // through the shared index at.
    std::vector<uint8_t> out(44 + static_cast<size_t>(frames) * 2);
    size_t at = 0;
    // Writes the lowest byte first, as WAV files require: put(16, 4) gives 10 00 00 00 in
    // hexadecimal.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself: 44 - 8 = 36, plus
    // the samples.
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(sampleRate, 4);
    // Bytes per second, then bytes per frame, then bits per sample; one channel of 16 bits makes
    // two bytes per frame.
    put(sampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    // The phase advances by 0.1 per frame whatever the rate, so the pitch follows the rate. The
    // cast through int16_t keeps the sign bits of negative samples.
    for (int i = 0; i < frames; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(amplitude * 32767 * std::sin(i * 0.1f))), 2);
    return out;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);
        // The volume test leaves the volume at 0, which would silence a later test.
        Audio::SetVolume(1.0f);
    }
    void TearDown() override {
        // The device is closed while the output file's folder still exists; the folder goes with
        // the fixture afterwards.
        Audio::Close();
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"})
            ::unsetenv(name);
    }
    // Plays the clip to its end and returns the loudest mixed sample the device wrote.
    float PeakOfPlaying(const std::shared_ptr<AudioClip>& clip) {
        EXPECT_TRUE(Audio::Open());
        Audio::Play(clip);
        // Waits for the sound to finish, but gives up after about 2.5 seconds so that a stuck
        // device fails the check below instead of hanging.
        for (int i = 0; i < 500 && Audio::playingCount() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(Audio::playingCount(), 0);
        // Closing comes before reading, so that the device is done with the file. The volume test
        // measures three times in a row and relies on each Open starting the file afresh.
        Audio::Close();
        std::ifstream in(output, std::ios::binary);
        std::vector<float> samples;
        float value;
        while (in.read(reinterpret_cast<char*>(&value), sizeof value)) samples.push_back(value);
        EXPECT_GT(samples.size(), static_cast<size_t>(clip->frames())) << "the device wrote the whole clip";
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        return peak;
    }
    // Must stay declared before output, whose initializer uses it.
    test_support::TempFolder scratch;
    const fs::path output = scratch / "audio.raw";
};

TEST_F(AudioTest, AClipIsConvertedToTheMixerFormat) {
    const auto clip = AudioClip::FromWav(ToneWav(22050, 0.5f, 0.5f), "tone");
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    // Two samples per frame although the source is mono: the mixer format is stereo.
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(clip->frames()) * 2);
    float peak = 0.0f;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.02f);
}

TEST_F(AudioTest, GlobalVolumeScalesAndMutingSilences) {
    const auto clip = AudioClip::FromWav(ToneWav(48000, 0.1f, 0.8f), "tone");
    EXPECT_NEAR(PeakOfPlaying(clip), 0.8f, 0.03f);
    Audio::SetVolume(0.5f);
    EXPECT_NEAR(PeakOfPlaying(clip), 0.4f, 0.03f);
    Audio::SetVolume(0.0f);
    EXPECT_EQ(PeakOfPlaying(clip), 0.0f);
    // Values above the range are cut to 1. NaN fails every comparison, so an ordinary clamp could
    // let it through; it has to end as 0.
    Audio::SetVolume(7.0f);
    EXPECT_EQ(Audio::volume(), 1.0f);
    Audio::SetVolume(std::nanf(""));
    EXPECT_EQ(Audio::volume(), 0.0f);
}

TEST_F(AudioTest, BadSoundFilesRaiseAudioErrors) {
    std::vector<uint8_t> truncated = ToneWav(22050, 0.1f, 0.5f);
    // Ends the file inside the 44-byte header, before the data chunk is even named.
    truncated.resize(30);
    EXPECT_THROW(AudioClip::FromWav(truncated, "cut"), AudioError);
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'};
    EXPECT_THROW(AudioClip::FromWav(text, "text"), AudioError);
    EXPECT_THROW(AudioClip::LoadWav("/no/such/sound.wav"), AudioError);
}

TEST_F(AudioTest, TheLoopPlaysOnPastItsEndUntilStoppedAndNeverTwice) {
    ASSERT_TRUE(Audio::Open());
    const auto clip = AudioClip::FromWav(ToneWav(48000, 0.02f, 0.5f), "short");
    Audio::PlayLoop(clip, 0.1f);
    Audio::PlayLoop(clip, 0.1f);
    EXPECT_EQ(Audio::playingCount(), 1) << "a second loop while one plays changes nothing";
    std::this_thread::sleep_for(std::chrono::milliseconds(120));  // several lengths of the clip
    EXPECT_TRUE(Audio::isLooping());
    Audio::Play(clip);
    Audio::StopLoop();
    EXPECT_FALSE(Audio::isLooping());
    // At most 1, not exactly 1: the single sound lasts 20 milliseconds and may already have ended.
    EXPECT_LE(Audio::playingCount(), 1) << "stopping the loop leaves single sounds alone";
}

TEST_F(AudioTest, SoundsOutsideTheBoundsAreRefusedBeforeTheyAreConverted) {
    struct Case {
        int sampleRate;
        float seconds;
        // Part of the expected error text, which tells which of the bounds refused the file.
        const char* message;
    } cases[] = {
        {5636130, 0.001f, "sample rate"},  // a rate the resampler would need gigabytes for
        {AudioClip::kMinSampleRate - 1, 0.1f, "sample rate"},
        {AudioClip::kMinSampleRate, AudioClip::kMaxSeconds + 1.0f, "longer than"},
    };
    for (const Case& c : cases) {
        try {
            AudioClip::FromWav(ToneWav(c.sampleRate, c.seconds, 0.5f), "bounds");
            // Reached when nothing was thrown; the message names the case that slipped through.
            ADD_FAILURE() << c.sampleRate << " Hz, " << c.seconds << " s";
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A data chunk that claims far more than the file holds is refused before anything is allocated.
    std::vector<uint8_t> claiming = ToneWav(22050, 0.01f, 0.5f);
    // Bytes 40 to 43 hold the data size, lowest byte first, so these read as 0x95000100.
    claiming[40] = 0x00, claiming[41] = 0x01, claiming[42] = 0x00, claiming[43] = 0x95;  // 2.5 GB
    try {
        AudioClip::FromWav(claiming, "claiming");
        ADD_FAILURE() << "a 2.5 GB data chunk in a small file";
    } catch (const AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("cut short"), std::string::npos) << e.what();
    }
    // The highest permitted rate itself must still be accepted.
    EXPECT_NEAR(AudioClip::FromWav(ToneWav(AudioClip::kMaxSampleRate, 0.01f, 0.5f), "fast")->length(), 0.01f,
                1e-3f);
}

TEST_F(AudioTest, PlayingWithoutADeviceDoesNothing) {
    // No device is open at this point and TearDown closes once more, so Close has to bear repeated
    // calls.
    Audio::Close();
    Audio::Play(AudioClip::FromWav(ToneWav(22050, 0.1f, 0.5f), "tone"));
    EXPECT_EQ(Audio::playingCount(), 0);
}

}  // namespace
}  // namespace engine
