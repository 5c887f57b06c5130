#pragma once
// UTF-8 (how names live in memory and on this file system) <-> UTF-16 (how creation packages store the
// names of their files). Both directions are strict: malformed input is a FormatError, never a silently
// altered name.
#include <string>
#include <string_view>

namespace storage {

// Throws formats::FormatError on malformed UTF-8 (bad sequences, overlong forms, encoded surrogates,
// values above U+10FFFF).
std::u16string Utf8ToUtf16(std::string_view utf8);
// Throws formats::FormatError on an unpaired surrogate.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Decodes the UTF-8 code point that starts at text[index] and advances index past it. Returns -1 and
// advances by one byte for a malformed sequence.
char32_t NextCodePoint(std::string_view text, size_t& index);
inline constexpr char32_t kInvalidCodePoint = static_cast<char32_t>(-1);
// Appends the UTF-8 form of a code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace storage
