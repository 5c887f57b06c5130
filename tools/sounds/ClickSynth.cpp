/*
 * Computes a click sample by sample in floating point, as a falling tone with overtones plus a
 * short burst of noise, all multiplied by an envelope. Only when the whole signal exists is it
 * scaled to the requested peak and converted to 16 bits, so the loudness does not depend on how
 * the parts happen to add up. The two voices are merely parameter sets for this one synthesis.
 * Phase and noise start afresh in each call, which makes the result repeatable.
 */
#include "sounds/ClickSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFadeOutSeconds = 0.012;

// A fixed-seed white noise source (xorshift32), so the attack's breath is the same on every build.
class Noise {
  public:
    // Dividing the 32-bit state by 2^31 and subtracting 1 gives values strictly between -1 and 1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }

  private:
    // The seed must not be zero: the shifts would keep it at zero and every value would be -1.
    uint32_t state_ = 0x2545f491U;
};

// Raised-cosine rise, exponential decay, and a raised-cosine fade to exact silence at the end.
double Envelope(const ClickVoice& voice, double time) {
    double level = std::exp(-time / voice.decaySeconds);
    // With an attack time of zero this branch is never entered, so nothing is divided by zero.
    if (time < voice.attackSeconds)
        level *= 0.5 - 0.5 * std::cos(std::numbers::pi * time / voice.attackSeconds);
    double untilEnd = voice.durationSeconds - time;
    if (untilEnd < kFadeOutSeconds)
        level *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(untilEnd, 0.0) / kFadeOutSeconds);
    return level;
}

}  // namespace

ClickVoice DownVoice() {
    return {.startHz = 640,
            .endHz = 360,
            .sweepSeconds = 0.012f,
            .attackSeconds = 0.0015f,
            .decaySeconds = 0.02f,
            .durationSeconds = 0.09f,
            .secondHarmonic = 0.18f,
            .thirdHarmonic = 0.04f,
            .noise = 0.12f,
            .peak = 0.5f};
}

ClickVoice UpVoice() {
    return {.startHz = 1250,
            .endHz = 930,
            .sweepSeconds = 0.008f,
            .attackSeconds = 0.001f,
            .decaySeconds = 0.014f,
            .durationSeconds = 0.07f,
            .secondHarmonic = 0.22f,
            .thirdHarmonic = 0.07f,
            .noise = 0.06f,
            .peak = 0.42f};
}

std::vector<int16_t> SynthesizeClick(const ClickVoice& voice) {
    // The 0.09 seconds of DownVoice make 3969 samples.
    const int count = static_cast<int>(std::lround(voice.durationSeconds * kSampleRate));
    std::vector<double> signal(static_cast<size_t>(std::max(count, 0)));
    Noise noise;
    double phase = 0;
    double smoothedNoise = 0;
    for (int i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        // The pitch approaches endHz exponentially: DownVoice starts at 640 Hz and is near 463 Hz
        // after its 12 ms time constant.
        const double hz = voice.endHz + (voice.startHz - voice.endHz) * std::exp(-time / voice.sweepSeconds);
        // The phase is summed up step by step because the frequency keeps changing; multiplying
        // time by the current frequency would distort the pitch. The overtones use multiples of
        // the same phase and so follow the sweep.
        phase += kTwoPi * hz / kSampleRate;
        double tone = std::sin(phase) + voice.secondHarmonic * std::sin(2 * phase) +
                      voice.thirdHarmonic * std::sin(3 * phase);
        // Softened noise that dies away within the first few milliseconds: the "click" of the contact.
        smoothedNoise += 0.35 * (noise.Next() - smoothedNoise);
        double breath = voice.noise * smoothedNoise * std::exp(-time / 0.003);
        signal[i] = (tone + breath) * Envelope(voice, time);
    }
    double loudest = 0;
    for (double s : signal) loudest = std::max(loudest, std::abs(s));
    // An empty or wholly silent signal has no peak to scale by and gets a gain of zero.
    const double gain = loudest > 0 ? voice.peak * 32767.0 / loudest : 0;
    std::vector<int16_t> samples(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        // The clamp keeps the conversion within 16 bits even for a voice whose peak is above 1.
        samples[i] = static_cast<int16_t>(std::clamp(std::lround(signal[i] * gain), -32767L, 32767L));
    }
    return samples;
}

}  // namespace sounds
