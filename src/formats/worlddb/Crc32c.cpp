/*
 * Computes the checksum a byte at a time through a table built at compile time, and takes the mask
 * off stored checksums.
 */
#include "formats/worlddb/Crc32c.h"

#include <array>

namespace formats::worlddb {

namespace {

constexpr uint32_t kPolynomial = 0x82F63B78;  // reflected
constexpr uint32_t kMaskDelta = 0xA282EAD8;

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ kPolynomial : crc >> 1;
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t Crc32c(std::span<const uint8_t> bytes, uint32_t seed) {
    uint32_t crc = ~seed;
    for (uint8_t byte : bytes) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Crc32c(std::span<const uint8_t> first, std::span<const uint8_t> second) {
    // The ~seed that starts the second call cancels the ~crc that ended the first, so the register
    // carries on as if the pieces were joined.
    return Crc32c(second, Crc32c(first));
}

uint32_t UnmaskCrc(uint32_t masked) {
    // The delta comes off before the rotation, in wrapping 32-bit arithmetic.
    const uint32_t rotated = masked - kMaskDelta;
    return (rotated >> 17) | (rotated << 15);
}

}  // namespace formats::worlddb
