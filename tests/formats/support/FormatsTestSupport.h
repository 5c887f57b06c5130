#pragma once
// Helpers of the formats tests: hand-built NBT bytes, and the shared scratch folders, files and programs.
#include <cstdint>
#include <string_view>
#include <vector>

#include "support/Files.h"
#include "support/Judges.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace formats::test {

// The shared helpers of tests/support serve as this suite's own.
using namespace test_support;

// Builds NBT bytes by hand, in either byte order, for inputs our writer would never produce.
class Bytes {
  public:
    explicit Bytes(bool bigEndian = true) : big_(bigEndian) {}
    Bytes& U8(uint8_t value);
    Bytes& I16(int16_t value) { return Number(static_cast<uint16_t>(value), 2); }
    Bytes& I32(int32_t value) { return Number(static_cast<uint32_t>(value), 4); }
    Bytes& I64(int64_t value) { return Number(static_cast<uint64_t>(value), 8); }
    // A u16 length and then the raw bytes.
    Bytes& Str(std::string_view raw);
    // Type id and name.
    Bytes& Named(uint8_t type, std::string_view name) { return U8(type).Str(name); }
    Bytes& Raw(std::string_view raw);
    const std::vector<uint8_t>& Get() const { return bytes_; }
    operator const std::vector<uint8_t>&() const { return bytes_; }

  private:
    Bytes& Number(uint64_t value, int size);
    bool big_;
    std::vector<uint8_t> bytes_;
};

}  // namespace formats::test
