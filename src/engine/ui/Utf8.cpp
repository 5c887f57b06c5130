/*
 * Converts between UTF-8 bytes and code points. DecodeAt alone judges whether a sequence is valid,
 * and the other reading functions step by the length it reports, so they agree on where characters
 * begin. That length is at least 1 even for malformed input, so their loops end.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui::utf8 {
namespace {
constexpr uint32_t kReplacement = 0xFFFD;
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

CodePoint DecodeAt(std::string_view text, size_t byte) {
    const auto b0 = static_cast<unsigned char>(text[byte]);
    size_t length = 0;
    // The minimum is the smallest value that needs this many bytes. C0 AF decodes to 0x2F, below
    // 0x80, and is refused as overlong.
    uint32_t value = 0, minimum = 0;
    if (b0 < 0x80) return {b0, byte, 1};
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, value = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, value = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, value = b0 & 0x07, minimum = 0x10000;
    } else {
        return {kReplacement, byte, 1};
    }
    // A sequence cut off by the end of the text gives up its first byte only; the remaining bytes
    // are decoded on their own.
    if (byte + length > text.size()) return {kReplacement, byte, 1};
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[byte + i]);
        if (!IsContinuation(b)) return {kReplacement, byte, 1};
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0xC0 | 0x29 =
        // 0xE9.
        value = (value << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {kReplacement, byte, 1};
    return {value, byte, length};
}

std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> out;
    for (size_t i = 0; i < text.size();) {
        out.push_back(DecodeAt(text, i));
        i += out.back().length;
    }
    return out;
}

void Append(std::string& out, uint32_t c) {
    // Replaced up front so that the output stays valid UTF-8. As an example of the split below,
    // 0x20AC is written as E2 82 AC.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += DecodeAt(text, i).length) ++n;
    return n;
}

size_t Previous(std::string_view text, size_t byte) {
    if (byte == 0) return 0;
    // Walk back to the start of the character that ends at `byte`.
    size_t start = 0;
    // Scans from the start so that boundaries match DecodeAt's even among malformed bytes, at a
    // cost that grows with `byte`. An offset inside a character gives that character's start.
    for (size_t i = 0; i < byte && i < text.size();) {
        start = i;
        i += DecodeAt(text, i).length;
    }
    return start;
}

size_t Next(std::string_view text, size_t byte) {
    if (byte >= text.size()) return text.size();
    return byte + DecodeAt(text, byte).length;
}

std::string_view Prefix(std::string_view text, size_t count) {
    size_t i = 0;
    // Stops at the end of the text, so a count that is too large returns all of it.
    for (size_t n = 0; n < count && i < text.size(); ++n) i += DecodeAt(text, i).length;
    return text.substr(0, i);
}

}  // namespace engine::ui::utf8
