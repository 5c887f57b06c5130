/*
 * Converts names between UTF-8 and UTF-16 by way of single code points. NextCodePoint only reports
 * malformed input and moves on, which leaves the policy to its caller: Utf8ToUtf16 throws.
 * Utf16ToUtf8 joins surrogate pairs itself, throws on unpaired ones and encodes through
 * AppendUtf8.
 */
#include "storage/Utf16.h"

#include "formats/Errors.h"

namespace storage {

// The index must be below text.size(). Every call advances it by at least one byte, also on
// failure, so a loop over the text ends.
char32_t NextCodePoint(std::string_view text, size_t& index) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this length. It exposes overlong forms: C0 80 decodes to 0,
    // below 0x80, and is refused.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++index;
        return kInvalidCodePoint;
    }
    if (index + length > text.size()) {
        ++index;
        return kInvalidCodePoint;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(index + i);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is read afresh: E2 41
            // gives one invalid result, then 'A'.
            ++index;
            return kInvalidCodePoint;
        }
        // Six bits per continuation byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++index;
        return kInvalidCodePoint;
    }
    index += length;
    return value;
}

// Does not check c: surrogates and values above 0x10FFFF must be kept out by the caller.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // Kept for the message, since the decoder moves i even when it fails.
        const size_t at = i;
        const char32_t c = NextCodePoint(utf8, i);
        if (c == kInvalidCodePoint)
            throw formats::FormatError("name is not valid UTF-8 (at byte " + std::to_string(at) + ")");
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // For U+1F600, v is 0xF600, which splits into 0xD83D and 0xDE00.
            const char32_t v = c - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF)
                throw formats::FormatError("name has an unpaired UTF-16 surrogate (code unit " +
                                           std::to_string(i) + ")");
            // The ++i consumes the low surrogate, so the loop does not meet it again as an
            // unpaired one.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            throw formats::FormatError("name has an unpaired UTF-16 surrogate (code unit " +
                                       std::to_string(i) + ")");
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace storage
