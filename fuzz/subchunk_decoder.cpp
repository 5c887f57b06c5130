// libFuzzer target for the subchunk decoder: any database value must either be refused with a
// FormatError or decode into a record; a decoded record of known ids encodes and decodes to itself.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/Errors.h"
#include "formats/worldstore/SubChunkCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace formats::worldstore;
    static std::array<uint8_t, kSubChunkRecordSize> record, again;
    try {
        DecodeSubChunk(std::string_view(reinterpret_cast<const char*>(data), size), record);
    } catch (const formats::FormatError&) {
        return 0;
    }
    std::string encoded;
    try {
        encoded = EncodeSubChunk(record, 0);
    } catch (const formats::FormatError&) {
        return 0;  // a legacy id this store has no state for
    }
    DecodeSubChunk(encoded, again);
    // Light is not stored, and the version byte is the record's own.
    if (!std::equal(record.begin(), record.begin() + kRecordLightOffset, again.begin())) std::abort();
    return 0;
}
