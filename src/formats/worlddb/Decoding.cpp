/*
 * Reads numbers and byte strings from the front of a span, moving one shared offset forward. Every
 * read goes through Need before it touches a byte, so the offset never passes the end and
 * Remaining cannot wrap.
 */
#include "formats/worlddb/Decoding.h"

#include "formats/Errors.h"

namespace formats::worlddb {

void Decoder::Need(size_t count, const char* what) const {
    if (Remaining() < count)
        throw FormatError(std::string(what) + " runs past the end of its " + std::to_string(bytes_.size()) +
                          "-byte record");
}

uint8_t Decoder::Byte(const char* what) {
    Need(1, what);
    return bytes_[offset_++];
}

uint32_t Decoder::Fixed32(const char* what) {
    Need(4, what);
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes_[offset_ + i]} << (8 * i);
    offset_ += 4;
    return value;
}

uint64_t Decoder::Fixed64(const char* what) {
    // Read in its own statement: the operands of | have no fixed order, and the low half must come
    // first.
    const uint64_t low = Fixed32(what);
    return low | uint64_t{Fixed32(what)} << 32;
}

uint64_t Decoder::Varint64(const char* what) {
    uint64_t value = 0;
    // Seven bits a byte, lowest first: AC 02 gives 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift <= 63; shift += 7) {
        const uint8_t byte = Byte(what);
        value |= uint64_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80)) return value;
    }
    throw FormatError(std::string(what) + " is a number longer than ten bytes");
}

uint32_t Decoder::Varint32(const char* what) {
    const uint64_t value = Varint64(what);
    if (value > UINT32_MAX) throw FormatError(std::string(what) + " does not fit 32 bits");
    return static_cast<uint32_t>(value);
}

std::span<const uint8_t> Decoder::Bytes(size_t count, const char* what) {
    Need(count, what);
    // A view of the caller's bytes, not a copy, so it lives only as long as they do.
    const std::span<const uint8_t> piece = bytes_.subspan(offset_, count);
    offset_ += count;
    return piece;
}

std::span<const uint8_t> Decoder::LengthPrefixed(const char* what) {
    return Bytes(Varint32(what), what);
}

}  // namespace formats::worlddb
