// libFuzzer target for the creation package reader: any input must either be refused with a FormatError
// or give records whose paths stay inside the target folder and that pack back into the same stream.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "formats/Errors.h"
#include "storage/CreationPackage.h"

namespace {
constexpr size_t kMaxContent = size_t{16} << 20;

bool InsideTarget(const std::string& relativePath) {
    const std::filesystem::path target = "/target";
    const std::string resolved = (target / relativePath).lexically_normal().string();
    return resolved.size() > target.string().size() + 1 && resolved.rfind("/target/", 0) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    storage::UnpackedPackage package;
    try {
        package = storage::ReadPackage(std::span(data, size), {}, kMaxContent);
    } catch (const formats::FormatError&) {
        return 0;
    }
    std::vector<storage::PackageFile> files;
    for (const storage::PackageRecord& record : package.records) {
        if (!InsideTarget(record.relativePath)) std::abort();
        files.push_back({record.relativePath, package.Bytes(record)});
    }
    if (storage::EncodePackageRecords(files) != package.content) std::abort();
    return 0;
}
