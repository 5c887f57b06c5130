// libFuzzer target for the creation file reader: any input must either be refused with a FormatError or
// read into a creation that writes back to a file which reads into the same creation.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/Errors.h"
#include "storage/CreationFile.h"

namespace {
// Keeps a run's memory small; the bound itself is exercised like any other.
constexpr size_t kMaxDecompressed = size_t{16} << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Database::CreationContent creation;
    try {
        creation = storage::DecodeCreationFile(std::span(data, size), kMaxDecompressed);
    } catch (const formats::FormatError&) {
        return 0;
    }
    // Everything read must be writable: kinds come from the palette map, shapes from the name table.
    const std::vector<uint8_t> written =
        storage::EncodeCreationNbt(creation.activeBlocks, creation.size, creation.shapes);
    const Database::CreationContent again = storage::DecodeCreationFile(written);
    // Compared as bytes rather than values, so that NaN coordinates compare equal to themselves.
    if (storage::EncodeCreationNbt(again.activeBlocks, again.size, again.shapes) != written) std::abort();
    return 0;
}
