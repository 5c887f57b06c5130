/*
 * Writes a 44-byte header followed by the samples into one byte vector, strictly in file order.
 * The size fields come before the data they describe, so the data size is worked out and checked
 * before anything is written.
 */
#include "sounds/WavEncoding.h"

#include <stdexcept>
#include <string_view>

namespace sounds {

namespace {

// WAVE is little-endian whatever the machine is.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    // Lowest byte first: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const int16_t> monoSamples, int sampleRate) {
    constexpr uint32_t kChannels = 1;
    constexpr uint32_t kBytesPerSample = 2;
    const uint64_t dataBytes = monoSamples.size() * kBytesPerSample;
    // The RIFF size field has 32 bits and counts the data plus the 36 header bytes that follow it,
    // so the data must leave room for those.
    if (sampleRate <= 0 || dataBytes > 0xffffffffULL - 36)
        throw std::invalid_argument("cannot encode these samples as WAV");

    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLittleEndian(out, static_cast<uint32_t>(36 + dataBytes), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);  // size of the PCM format chunk
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, kChannels, 2);
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * kChannels * kBytesPerSample, 4);  // byte rate
    PutLittleEndian(out, kChannels * kBytesPerSample, 2);                                      // block align
    PutLittleEndian(out, 8 * kBytesPerSample, 2);  // bits per sample
    PutTag(out, "data");
    PutLittleEndian(out, static_cast<uint32_t>(dataBytes), 4);
    // The cast keeps the two's complement bits, so a sample of -1 is written as FF FF.
    for (int16_t sample : monoSamples) PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace sounds
