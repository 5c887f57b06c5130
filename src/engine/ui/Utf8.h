#pragma once
// UTF-8 helpers for text layout and editing. Malformed bytes decode as U+FFFD, one byte at a time, so
// every byte of a string belongs to exactly one decoded character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::utf8 {

struct CodePoint {
    uint32_t value;
    size_t byte;    // offset of its first byte
    size_t length;  // bytes it takes
};

// Decodes the character at `byte` (which must be < text.size()).
CodePoint DecodeAt(std::string_view text, size_t byte);
std::vector<CodePoint> Decode(std::string_view text);
void Append(std::string& out, uint32_t codepoint);
// Number of characters.
size_t Length(std::string_view text);
// Byte offset of the character boundary before / after `byte`.
size_t Previous(std::string_view text, size_t byte);
size_t Next(std::string_view text, size_t byte);
// The first `count` characters.
std::string_view Prefix(std::string_view text, size_t count);

}  // namespace engine::ui::utf8
