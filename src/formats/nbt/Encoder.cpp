/*
 * Turns values into NBT bytes appended to the caller's vector, with multi-byte numbers swapped
 * when the requested order differs from the machine's. Each call adds its piece at the current
 * end, so the order of calls is the order on the wire. Strings and arrays write their length
 * first, after checking that it fits its field.
 */
#include "formats/nbt/Encoder.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "formats/Errors.h"
#include "formats/nbt/ByteOrder.h"
#include "formats/nbt/ModifiedUtf8.h"

namespace formats::nbt {

// Big-endian output on a little-endian machine sets swap_, while little-endian output there leaves
// it off.
Encoder::Encoder(std::vector<uint8_t>& out, Format format)
    : out_(out),
      format_(format),
      swap_((format.endian == Endian::Big) != (std::endian::native == std::endian::big)) {}

void Encoder::BeginNamed(TagType type, std::string_view name) {
    PutRaw(static_cast<uint8_t>(type));
    PutString(name);
}

void Encoder::PutCount(size_t count, const char* what) {
    // Checked before the cast: 2147483648 would otherwise turn into a negative count.
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw FormatError("NBT: " + std::string(what) + " of " + std::to_string(count) +
                          " items is too long to write");
    }
    PutRaw(static_cast<int32_t>(count));
}

void Encoder::BeginList(TagType elementType, size_t count) {
    if (elementType == TagType::End && count > 0) throw FormatError("NBT: a list of End cannot hold items");
    PutRaw(static_cast<uint8_t>(elementType));
    PutCount(count, "a list");
}

void Encoder::PutFloat(float value) {
    // The bits are swapped as an integer, since ByteSwap converts by value and would turn 1.5 into
    // 1.
    PutRaw(std::bit_cast<uint32_t>(value));
}
void Encoder::PutDouble(double value) {
    PutRaw(std::bit_cast<uint64_t>(value));
}

void Encoder::PutString(std::string_view utf8) {
    // Declared out here because wire may point into it until the bytes are appended.
    std::string converted;
    std::string_view wire = utf8;
    if (IsPlainAscii(utf8)) {
        // The same bytes in both encodings; the common case for names.
    } else if (format_.strings == StringEncoding::ModifiedUtf8) {
        converted = Utf8ToModifiedUtf8(utf8);
        wire = converted;
    } else {
        ValidateUtf8(utf8);
    }
    // The limit applies to the encoded bytes, not to characters. A length of 65536 would wrap to 0
    // in the 16-bit prefix.
    if (wire.size() > std::numeric_limits<uint16_t>::max()) {
        throw FormatError("NBT: a string of " + std::to_string(wire.size()) +
                          " bytes is longer than the 65535 bytes NBT can hold");
    }
    PutRaw(static_cast<uint16_t>(wire.size()));
    out_.insert(out_.end(), wire.begin(), wire.end());
}

template <class T>
void Encoder::PutArray(std::span<const T> values, const char* what) {
    PutCount(values.size(), what);
    size_t at = out_.size();
    out_.resize(at + values.size_bytes());
    // Taken after the resize, which may move the vector's storage.
    uint8_t* cursor = out_.data() + at;
    for (T value : values) {
        if (swap_) value = detail::ByteSwap(value);
        // memcpy because the position in the byte vector need not be aligned for T.
        std::memcpy(cursor, &value, sizeof(T));
        cursor += sizeof(T);
    }
}

void Encoder::PutByteArray(std::span<const int8_t> values) {
    PutArray(values, "a ByteArray");
}
void Encoder::PutIntArray(std::span<const int32_t> values) {
    PutArray(values, "an IntArray");
}
void Encoder::PutLongArray(std::span<const int64_t> values) {
    PutArray(values, "a LongArray");
}

}  // namespace formats::nbt
