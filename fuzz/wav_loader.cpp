// libFuzzer target for the interface sounds read from --assets (WAV): any input must either be refused
// with an AudioError or decode into a stereo clip.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/Audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto clip = engine::AudioClip::FromWav(std::span(data, size), "fuzz.wav");
        if (clip->samples().size() % 2 != 0) std::abort();
    } catch (const engine::AudioError&) {
    }
    return 0;
}
