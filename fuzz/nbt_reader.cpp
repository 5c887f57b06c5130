// libFuzzer target for the NBT reader: any input, read as Java and as Bedrock NBT (gzip and zlib detected
// first), must either be refused with a FormatError or read into a tree that writes back to bytes which
// read into the same tree.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/Errors.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"

namespace {

// Keeps a run's memory small; the bound itself is exercised like any other.
constexpr size_t kMaxDecompressed = size_t{16} << 20;

void CheckFormat(std::span<const uint8_t> input, const formats::nbt::Format& format) {
    using namespace formats::nbt;
    Document document;
    try {
        document = ReadCompressed(input, {.format = format}, kMaxDecompressed);
    } catch (const formats::FormatError&) {
        return;
    }
    std::vector<uint8_t> written;
    try {
        written = Write(document, format);
    } catch (const formats::FormatError&) {
        // Legitimate: a string read in four-byte UTF-8 form can grow past 65535 bytes in modified UTF-8.
        return;
    }
    // Compared as bytes rather than trees, so that NaN floats compare equal to themselves.
    if (Write(Read(written, {.format = format}), format) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> input(data, size);
    CheckFormat(input, formats::nbt::kJavaEdition);
    CheckFormat(input, formats::nbt::kBedrockEdition);
    return 0;
}
