/*
 * Converts between palette indices and the 64-bit words that hold them at a fixed bit width.
 * PackedWordCount sets the layout's size for both directions: PackIndices allocates by it and
 * UnpackIndices refuses any other word count. Packing writes only the aligned layout, while
 * unpacking takes both.
 */
#include "formats/anvil/PackedIndices.h"

#include <algorithm>
#include <bit>
#include <string>

#include "formats/Errors.h"

namespace formats::anvil {

int BitsForPalette(size_t paletteSize, int minimum) {
    // The largest index is paletteSize - 1, so 16 entries need 4 bits and 17 need 5. With one
    // entry or none, only the minimum counts.
    const int needed = paletteSize <= 1 ? 0 : static_cast<int>(std::bit_width(paletteSize - 1));
    return std::max(minimum, needed);
}

size_t PackedWordCount(size_t count, int bits, Packing packing) {
    // 4096 indices of 5 bits take 20480 bits, which is 320 words when spanning; aligned, 12 fit in
    // a word and 342 words are needed.
    if (packing == Packing::Spanning) return (count * static_cast<size_t>(bits) + 63) / 64;
    const size_t perWord = 64 / static_cast<size_t>(bits);
    return (count + perWord - 1) / perWord;
}

std::vector<int64_t> PackIndices(std::span<const uint16_t> indices, int bits) {
    const size_t perWord = 64 / static_cast<size_t>(bits);
    std::vector<int64_t> words(PackedWordCount(indices.size(), bits, Packing::Aligned), 0);
    for (size_t i = 0; i < indices.size(); ++i) {
        uint64_t& word = reinterpret_cast<uint64_t&>(words[i / perWord]);
        // At 5 bits, index 13 goes to word 1, shifted by 5. Each index must fit in `bits`, or its
        // upper bits would be ORed into the next one.
        word |= uint64_t{indices[i]} << ((i % perWord) * static_cast<size_t>(bits));
    }
    return words;
}

void UnpackIndices(std::span<const int64_t> words, int bits, Packing packing, size_t paletteSize,
                   std::span<uint16_t> out) {
    // This comes first because PackedWordCount divides by the width; the ceiling of 16 also lets
    // every value fit the uint16_t output.
    if (bits < 1 || bits > 16) throw FormatError("indices of " + std::to_string(bits) + " bits");
    const size_t expected = PackedWordCount(out.size(), bits, packing);
    if (words.size() != expected)
        throw FormatError(std::to_string(words.size()) + " words of packed indices where " +
                          std::to_string(out.size()) + " indices of " + std::to_string(bits) + " bits take " +
                          std::to_string(expected));
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    const size_t perWord = 64 / static_cast<size_t>(bits);
    for (size_t i = 0; i < out.size(); ++i) {
        uint64_t value = 0;
        if (packing == Packing::Aligned) {
            value = static_cast<uint64_t>(words[i / perWord]) >> ((i % perWord) * static_cast<size_t>(bits));
        } else {
            const size_t bit = i * static_cast<size_t>(bits), word = bit / 64, offset = bit % 64;
            value = static_cast<uint64_t>(words[word]) >> offset;
            // At 5 bits, index 12 starts at bit 60: four bits come from this word and the fifth
            // from the next, shifted left by 4. The word count check above guarantees that the
            // next word exists.
            if (offset + static_cast<size_t>(bits) > 64)
                value |= static_cast<uint64_t>(words[word + 1]) << (64 - offset);
        }
        value &= mask;
        // Values before the bad one have already been written to `out` when this throws.
        if (value >= paletteSize)
            throw FormatError("a packed index names palette entry " + std::to_string(value) + " of " +
                              std::to_string(paletteSize));
        out[i] = static_cast<uint16_t>(value);
    }
}

}  // namespace formats::anvil
