#pragma once
// Conversion between UTF-8 (how strings live in memory) and Java's modified UTF-8 (how Java Edition NBT
// stores them). Both directions validate and throw FormatError on malformed input.
#include <string>
#include <string_view>

namespace formats::nbt {

// Plain ASCII without NUL reads and writes the same in both encodings: the common case, passed through.
inline bool IsPlainAscii(std::string_view bytes) {
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0 || byte >= 0x80) return false;
    }
    return true;
}

// Decodes modified UTF-8 into out (replacing its content); false when the bytes are malformed.
bool DecodeModifiedUtf8(std::string_view bytes, std::string& out);
// True when text is well-formed UTF-8 (no surrogates, no overlong forms, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Decodes modified UTF-8 into UTF-8. Also accepts standard four-byte sequences, which some tools write
// into Java files; rejects unpaired surrogates (they have no UTF-8 form) and overlong forms other than C0 80.
std::string ModifiedUtf8ToUtf8(std::string_view bytes);

// Encodes UTF-8 as modified UTF-8.
std::string Utf8ToModifiedUtf8(std::string_view text);

// Throws FormatError unless text is well-formed UTF-8 (no surrogates, no overlong forms).
void ValidateUtf8(std::string_view text);

}  // namespace formats::nbt
