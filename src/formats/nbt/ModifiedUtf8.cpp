/*
 * Converts strings between UTF-8 and Java's modified UTF-8, one code point at a time. Both
 * directions try the plain ASCII shortcut, then loop: read a sequence into a code point, stop if
 * it is malformed, append it in the other form. NextUtf8 is the strict reader shared by the
 * validator, the encoder and the decoder's four-byte case; AppendUtf8 is the shared writer and
 * checks nothing. DecodeModifiedUtf8 and IsValidUtf8 report bad input as false, which the throwing
 * functions turn into a FormatError.
 */
#include "formats/nbt/ModifiedUtf8.h"

#include <cstdint>

#include "formats/Errors.h"

namespace formats::nbt {

namespace {

// Cannot clash with a decoded value: the longest sequence read here yields 21 bits, at most
// 0x1FFFFF.
constexpr char32_t kInvalid = 0xFFFFFFFF;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Writes surrogates as three bytes like any other value, which Utf8ToModifiedUtf8 depends on, so a
// caller that wants strict UTF-8 must rule them out first. Example: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads a sequence of `length` bytes starting at bytes[i] (lead byte already classified) without checking
// the range of the result. Returns kInvalid on a missing or bad continuation byte.
char32_t ReadSequence(std::string_view bytes, size_t i, size_t length, unsigned char leadMask) {
    if (i + length > bytes.size()) return kInvalid;
    char32_t cp = static_cast<unsigned char>(bytes[i]) & leadMask;
    for (size_t k = 1; k < length; ++k) {
        auto byte = static_cast<unsigned char>(bytes[i + k]);
        if (!IsContinuation(byte)) return kInvalid;
        cp = (cp << 6) | (byte & 0x3F);
    }
    return cp;
}

bool IsSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDFFF;
}
bool IsHighSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDBFF;
}
bool IsLowSurrogate(char32_t cp) {
    return cp >= 0xDC00 && cp <= 0xDFFF;
}

// Strict UTF-8: the code point at bytes[i] and its length, or kInvalid.
char32_t NextUtf8(std::string_view bytes, size_t i, size_t& length) {
    // For a stray continuation byte or a lead of F8 and above, no branch matches and length stays
    // unset, so callers must test for kInvalid before they use it.
    auto lead = static_cast<unsigned char>(bytes[i]);
    char32_t cp = kInvalid;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = ReadSequence(bytes, i, 2, 0x1F);
        // Overlong: C1 BF would give 7F, which fits in one byte. This also refuses C0 80, the
        // modified form of NUL.
        if (cp != kInvalid && cp < 0x80) cp = kInvalid;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = ReadSequence(bytes, i, 3, 0x0F);
        if (cp != kInvalid && (cp < 0x800 || IsSurrogate(cp))) cp = kInvalid;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = ReadSequence(bytes, i, 4, 0x07);
        // F4 90 80 80 gives 0x110000, just past the last code point.
        if (cp != kInvalid && (cp < 0x10000 || cp > 0x10FFFF)) cp = kInvalid;
    }
    return cp;
}

std::string Preview(std::string_view text) {
    constexpr size_t kMax = 40;
    std::string shown;
    for (char c : text.substr(0, kMax))
        shown += (static_cast<unsigned char>(c) < 0x80 && c >= 0x20) ? c : '?';
    if (text.size() > kMax) shown += "...";
    return shown;
}

}  // namespace

bool DecodeModifiedUtf8(std::string_view bytes, std::string& out) {
    // Clearing comes first, so bytes must not be a view of out.
    out.clear();
    if (IsPlainAscii(bytes)) {
        out.assign(bytes);
        return true;
    }
    // Enough for the whole result, as no sequence grows: C0 80 shrinks to one byte and a six-byte
    // pair to four.
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        char32_t cp = kInvalid;
        size_t length = 0;
        if (lead < 0x80) {
            cp = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = ReadSequence(bytes, i, 2, 0x1F);
            // C0 80 is how NUL is written; any other overlong form is malformed.
            if (cp != kInvalid && cp < 0x80 && !(cp == 0 && lead == 0xC0)) cp = kInvalid;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = ReadSequence(bytes, i, 3, 0x0F);
            if (cp != kInvalid && cp < 0x800) cp = kInvalid;
            if (cp != kInvalid && IsSurrogate(cp)) {
                char32_t low = IsHighSurrogate(cp) ? ReadSequence(bytes, i + 3, 3, 0x0F) : kInvalid;
                // The mask 0x0F drops the upper half of the second lead byte, so that half is
                // tested here. The test comes last because bytes[i + 3] is known to exist only
                // once ReadSequence has succeeded.
                if (low == kInvalid || !IsLowSurrogate(low) ||
                    (static_cast<unsigned char>(bytes[i + 3]) & 0xF0) != 0xE0) {
                    cp = kInvalid;
                } else {
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    length = 6;
                }
            }
        } else if ((lead & 0xF8) == 0xF0) {
            cp = NextUtf8(bytes, i, length);
        }
        // On failure out keeps what was decoded up to this point.
        if (cp == kInvalid) return false;
        AppendUtf8(out, cp);
        i += length;
    }
    return true;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        if (NextUtf8(text, i, length) == kInvalid) return false;
        i += length;
    }
    return true;
}

std::string ModifiedUtf8ToUtf8(std::string_view bytes) {
    std::string out;
    if (!DecodeModifiedUtf8(bytes, out)) {
        throw FormatError("NBT: string \"" + Preview(bytes) + "\" is not valid modified UTF-8");
    }
    return out;
}

void ValidateUtf8(std::string_view text) {
    if (!IsValidUtf8(text)) throw FormatError("NBT: string \"" + Preview(text) + "\" is not valid UTF-8");
}

std::string Utf8ToModifiedUtf8(std::string_view text) {
    if (IsPlainAscii(text)) return std::string(text);
    std::string out;
    // The result can outgrow the input, as a NUL takes two bytes instead of one and a four-byte
    // character six; the string grows by itself beyond this slack.
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        char32_t cp = NextUtf8(text, i, length);
        if (cp == kInvalid) throw FormatError("NBT: string \"" + Preview(text) + "\" is not valid UTF-8");
        if (cp == 0) {
            out += static_cast<char>(0xC0);
            out += static_cast<char>(0x80);
        } else if (cp < 0x10000) {
            AppendUtf8(out, cp);
        } else {
            // U+1F600 has offset 0xF600: the upper ten bits 0x3D give D83D, the lower ten 0x200
            // give DE00.
            char32_t offset = cp - 0x10000;
            AppendUtf8(out, 0xD800 + (offset >> 10));  // surrogates encoded like any three-byte character
            AppendUtf8(out, 0xDC00 + (offset & 0x3FF));
        }
        i += length;
    }
    return out;
}

}  // namespace formats::nbt
