#pragma once
// CRC-32C (Castagnoli), the checksum of LevelDB's log records and table blocks, and LevelDB's masking of
// a stored checksum (so that a checksum of data holding checksums does not look like one).
#include <cstdint>
#include <span>

namespace formats::worlddb {

uint32_t Crc32c(std::span<const uint8_t> bytes, uint32_t seed = 0);
// The CRC of two pieces one after the other.
uint32_t Crc32c(std::span<const uint8_t> first, std::span<const uint8_t> second);
uint32_t UnmaskCrc(uint32_t masked);

}  // namespace formats::worlddb
