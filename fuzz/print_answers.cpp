// libFuzzer target for the print service's answers (bodies from the network): any input must either be
// refused with a PrintRecordError or be read into the three records, and a settings file the same with
// PrintSettingsError.
#include <cstdint>
#include <string_view>

#include "print/PrintRecords.h"
#include "print/PrintServiceSettings.h"

namespace {

// Runs one reader; its own refusal is the expected outcome of most inputs, anything else escapes.
template <class Refusal, class Reader>
void Read(Reader read, std::string_view body) {
    try {
        read(body);
    } catch (const Refusal&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    Read<print::PrintRecordError>(print::ReadFarrowby, body);
    Read<print::PrintRecordError>(print::ReadUploadInfo, body);
    Read<print::PrintRecordError>(print::ReadResults, body);
    Read<print::PrintSettingsError>(print::ParsePrintServiceSettings, body);
    return 0;
}
