#pragma once
// A canonical RIFF/WAVE file: one "fmt " chunk of 16-bit PCM, then the "data" chunk.
#include <cstdint>
#include <span>
#include <vector>

namespace sounds {

std::vector<uint8_t> EncodeWav(std::span<const int16_t> monoSamples, int sampleRate);

}  // namespace sounds
