#pragma once
// Reading LevelDB's encodings front to back: little-endian fixed-width numbers, varints and
// length-prefixed byte strings. Every read checks that its bytes are there; what is malformed is a
// FormatError saying what was being read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace formats::worlddb {

class Decoder {
  public:
    explicit Decoder(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    explicit Decoder(std::string_view bytes)
        : bytes_(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

    bool Done() const { return offset_ == bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - offset_; }
    size_t Offset() const { return offset_; }

    uint8_t Byte(const char* what);
    uint32_t Fixed32(const char* what);
    uint64_t Fixed64(const char* what);
    uint32_t Varint32(const char* what);
    uint64_t Varint64(const char* what);
    std::span<const uint8_t> Bytes(size_t count, const char* what);
    // A varint32 length and that many bytes.
    std::span<const uint8_t> LengthPrefixed(const char* what);

  private:
    void Need(size_t count, const char* what) const;
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

inline std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace formats::worlddb
