#pragma once
// The palette indices of a 16 x 16 x 16 section packed into 64-bit words, as Java Edition stores block
// states (from 1.13) and biomes: each index takes the same number of bits, from the least significant bit
// of a word up. Since 1.16 an index never straddles two words (the top bits of a word stay unused when
// the width does not divide 64); before that the indices ran on across words.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace formats::anvil {

enum class Packing { Aligned, Spanning };

// The width a palette of `paletteSize` entries needs: the bits of its largest index, at least `minimum`
// (block states take at least 4).
int BitsForPalette(size_t paletteSize, int minimum);

// The number of words `count` indices of `bits` take.
size_t PackedWordCount(size_t count, int bits, Packing packing);

std::vector<int64_t> PackIndices(std::span<const uint16_t> indices, int bits);  // aligned

// Fills `out` from `words`. Throws FormatError when the word count is not the one out.size() indices
// of that width take, or when an index reaches `paletteSize`.
void UnpackIndices(std::span<const int64_t> words, int bits, Packing packing, size_t paletteSize,
                   std::span<uint16_t> out);

}  // namespace formats::anvil
