/*
 * Appends integers, strings and raw bytes to one buffer, each call returning the builder for
 * chaining.
 */
#include "FormatsTestSupport.h"

namespace formats::test {

Bytes& Bytes::U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

Bytes& Bytes::Number(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // 0x0102 in two bytes becomes 01 02 big-endian, 02 01 little-endian.
        int shift = big_ ? (size - 1 - i) * 8 : i * 8;
        bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
    return *this;
}

Bytes& Bytes::Str(std::string_view raw) {
    I16(static_cast<int16_t>(raw.size()));
    return Raw(raw);
}

Bytes& Bytes::Raw(std::string_view raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
}

}  // namespace formats::test
