#pragma once
// The two wire forms of NBT: Java Edition (big-endian numbers, strings in Java's modified UTF-8) and
// Bedrock Edition (little-endian numbers, strings in plain UTF-8, as the game's C++ code writes them).
#include <cstdint>

namespace formats::nbt {

enum class Endian : uint8_t { Big, Little };

enum class StringEncoding : uint8_t {
    ModifiedUtf8,  // Java's DataOutput.writeUTF: NUL as C0 80, characters above U+FFFF as surrogate pairs
    Utf8,
};

struct Format {
    Endian endian = Endian::Big;
    StringEncoding strings = StringEncoding::ModifiedUtf8;
};

inline constexpr Format kJavaEdition{Endian::Big, StringEncoding::ModifiedUtf8};
inline constexpr Format kBedrockEdition{Endian::Little, StringEncoding::Utf8};

}  // namespace formats::nbt
