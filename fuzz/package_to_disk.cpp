// libFuzzer target for unpacking a creation package onto disk, into a scratch folder: any input must
// either be refused with a FormatError, writing nothing, or give the package's files, regular files and
// folders only, inside the target folder and nowhere else.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "formats/Errors.h"
#include "storage/CreationPackage.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch;

// What lies in the scratch folder besides the package itself; the target folder, after an unpack.
size_t EntriesBesideThePackage() {
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch))
        if (entry.path().filename() != "in.mcharbor") ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = fuzz::MakeScratchFolder("fuzz_package_to_disk");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path package = scratch / "in.mcharbor", target = scratch / "out";
    fuzz::WriteFile(package, data, size);
    try {
        ExporterImporter::DecompressToDirectory(package.string(), target.string());
    } catch (const formats::FormatError&) {
        // Refused before anything was written.
        if (EntriesBesideThePackage() != 0) std::abort();
        return 0;
    }
    if (EntriesBesideThePackage() > 1) std::abort();
    std::error_code error;
    if (fs::exists(target, error))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target)) {
            const fs::file_status status = entry.symlink_status();
            if (!fs::is_regular_file(status) && !fs::is_directory(status)) std::abort();
        }
    fs::remove_all(target, error);
    if (error) std::abort();
    return 0;
}
