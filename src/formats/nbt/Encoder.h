#pragma once
// NBT written piece by piece into a byte vector: the layer under the tree writer, and a fast path for
// producers that stream a large document without building its tree first. The caller keeps the structure
// well formed (each compound closed by EndCompound, each list given its exact count and element type);
// values are checked (string lengths, UTF-8, counts that fit in 32 bits) and throw FormatError.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "formats/nbt/ByteOrder.h"
#include "formats/nbt/Format.h"
#include "formats/nbt/Tag.h"

namespace formats::nbt {

class Encoder {
  public:
    // Appends to `out`, which must outlive the encoder.
    Encoder(std::vector<uint8_t>& out, Format format);

    // The type id and name that start the root or an entry of a compound; the payload follows.
    void BeginNamed(TagType type, std::string_view name);
    // Closes a compound.
    void EndCompound() { PutRaw<uint8_t>(0); }
    // Starts a list payload: its items' payloads follow, without type ids or names.
    void BeginList(TagType elementType, size_t count);

    void PutByte(int8_t value) { PutRaw(value); }
    void PutShort(int16_t value) { PutRaw(value); }
    void PutInt(int32_t value) { PutRaw(value); }
    void PutLong(int64_t value) { PutRaw(value); }
    void PutFloat(float value);
    void PutDouble(double value);
    void PutString(std::string_view utf8);
    void PutByteArray(std::span<const int8_t> values);
    void PutIntArray(std::span<const int32_t> values);
    void PutLongArray(std::span<const int64_t> values);

  private:
    template <class T>
    void PutRaw(T value);
    template <class T>
    void PutArray(std::span<const T> values, const char* what);
    void PutCount(size_t count, const char* what);

    std::vector<uint8_t>& out_;
    Format format_;
    bool swap_;  // the wire order differs from the machine's
};

template <class T>
void Encoder::PutRaw(T value) {
    if (swap_) value = detail::ByteSwap(value);
    size_t at = out_.size();
    out_.resize(at + sizeof(T));
    std::memcpy(out_.data() + at, &value, sizeof(T));
}

}  // namespace formats::nbt
