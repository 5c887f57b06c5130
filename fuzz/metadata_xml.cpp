// libFuzzer target for the metadata reader ("MetaData.xml" of creation folders and packages): any input
// must either be refused with a FormatError or read into fields the writer takes, which read back the
// same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/Errors.h"
#include "storage/MetaDataXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Database::MetaData metaData;
    try {
        metaData = storage::DecodeMetaDataXml(std::span(data, size));
    } catch (const formats::FormatError&) {
        return 0;
    }
    // Throws (and so ends the run) if the reader let through anything the writer refuses.
    const std::string written = storage::EncodeMetaDataXml(metaData);
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(written.data()), written.size());
    if (!(storage::DecodeMetaDataXml(bytes) == metaData)) std::abort();
    return 0;
}
