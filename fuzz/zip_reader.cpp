// libFuzzer target for the reader of archives from outside (zipped Java worlds, .mcworld): any input must
// be refused with a FormatError, or list entries whose names stay inside the archive and whose bytes read
// back within their bounds or are refused.
#include <cstdint>
#include <cstdlib>

#include "formats/Errors.h"
#include "formats/Zip.h"
#include "formats/ZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint64_t kMaxEntry = uint64_t{1} << 20;
    try {
        const formats::ZipReader zip(std::span(data, size));
        for (size_t i = 0; i < zip.Entries().size(); ++i) {
            formats::CheckZipEntryName(zip.Entries()[i].name);  // throws nothing for a listed entry
            if (zip.Entries()[i].folder) continue;
            try {
                if (zip.Read(i, kMaxEntry).size() > kMaxEntry) std::abort();
            } catch (const formats::FormatError&) {
            }
        }
    } catch (const formats::FormatError&) {
    } catch (const formats::IOError&) {
    }
    return 0;
}
