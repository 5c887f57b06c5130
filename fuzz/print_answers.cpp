// libFuzzer target for the print service's answers (bodies from the network): any input must either be
// refused with a PrintRecordError or be read into the three records, and a settings file the same with
// PrintSettingsError.
#include <cstdint>
#include <string_view>

#include "export/print/PrintRecords.h"
#include "export/print/PrintServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        printorder::ReadFarrowby(body);
    } catch (const printorder::PrintRecordError&) {
    }
    try {
        printorder::ReadUploadInfo(body);
    } catch (const printorder::PrintRecordError&) {
    }
    try {
        printorder::ReadResults(body);
    } catch (const printorder::PrintRecordError&) {
    }
    try {
        printorder::ParsePrintServiceSettings(body);
    } catch (const printorder::PrintSettingsError&) {
    }
    return 0;
}
