#pragma once
// The bytes of one "blocks" entry exactly as our writer lays it out: a compound holding "pos" (List of 3
// Int) and then "colorIndex" (Int), then its End; 41 bytes in which only the four numbers change. The
// writer copies this template per block, and the reader takes entries of this shape without walking them
// tag by tag (anything else goes through the general reader).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace storage::block_entry {

inline constexpr size_t kSize = 41;
// Where the big-endian numbers start.
inline constexpr size_t kX = 11, kY = 15, kZ = 19, kColorIndex = 36;

inline constexpr std::array<uint8_t, kSize> kTemplate = {
    9, 0, 3,  'p', 'o', 's', 3,   0,   0,   0,   3,              // List "pos" of 3 Int
    0, 0, 0,  0,   0,   0,   0,   0,   0,   0,   0,   0,         // x, y, z
    3, 0, 10, 'c', 'o', 'l', 'o', 'r', 'I', 'n', 'd', 'e', 'x',  // Int "colorIndex"
    0, 0, 0,  0,                                                 // its value
    0};                                                          // End

inline void PutInt(uint8_t* at, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    at[0] = static_cast<uint8_t>(bits >> 24);
    at[1] = static_cast<uint8_t>(bits >> 16);
    at[2] = static_cast<uint8_t>(bits >> 8);
    at[3] = static_cast<uint8_t>(bits);
}

inline int32_t GetInt(const uint8_t* at) {
    return static_cast<int32_t>(uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 |
                                uint32_t{at[3]});
}

// Writes one entry at `at` (kSize bytes).
inline void Put(uint8_t* at, int32_t x, int32_t y, int32_t z, int32_t colorIndex) {
    std::memcpy(at, kTemplate.data(), kSize);
    PutInt(at + kX, x);
    PutInt(at + kY, y);
    PutInt(at + kZ, z);
    PutInt(at + kColorIndex, colorIndex);
}

// True when the kSize bytes at `at` are an entry of this layout: every byte but the numbers as in the
// template.
inline bool Matches(const uint8_t* at) {
    return std::memcmp(at, kTemplate.data(), kX) == 0 &&
           std::memcmp(at + kZ + 4, kTemplate.data() + kZ + 4, kColorIndex - (kZ + 4)) == 0 &&
           at[kSize - 1] == 0;
}

}  // namespace storage::block_entry
