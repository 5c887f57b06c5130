#pragma once
// The interface's two button sounds, synthesised: a soft pop when a button goes down and a slightly
// higher tick when it comes back up. Each is a short sine whose pitch falls quickly, a few overtones
// and a breath of noise at the start, shaped by an envelope that starts and ends at silence.
#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 44100;

struct ClickVoice {
    float startHz;          // pitch at the attack...
    float endHz;            // ...falling to this
    float sweepSeconds;     // time constant of the pitch fall
    float attackSeconds;    // rise from silence
    float decaySeconds;     // time constant of the loudness decay
    float durationSeconds;  // total length; the last part fades to exactly zero
    float secondHarmonic;   // overtone levels relative to the fundamental
    float thirdHarmonic;
    float noise;  // level of the noise burst of the attack
    float peak;   // loudest sample as a fraction of full scale
};

ClickVoice DownVoice();
ClickVoice UpVoice();

// Mono 16-bit samples at kSampleRate; the same voice always gives the same samples.
std::vector<int16_t> SynthesizeClick(const ClickVoice& voice);

}  // namespace sounds
