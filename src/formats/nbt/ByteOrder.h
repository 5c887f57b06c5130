#pragma once
// Byte swapping for the reader and the encoder (internal to formats/nbt).
#include <cstdint>

namespace formats::nbt::detail {

template <class T>
T ByteSwap(T value) {
    if constexpr (sizeof(T) == 1) {
        return value;
    } else if constexpr (sizeof(T) == 2) {
        return static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(value)));
    } else if constexpr (sizeof(T) == 4) {
        return static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(value)));
    } else {
        static_assert(sizeof(T) == 8);
        return static_cast<T>(__builtin_bswap64(static_cast<uint64_t>(value)));
    }
}

}  // namespace formats::nbt::detail
