#include "common/AssetFile.h"

#include <system_error>

#include "formats/Errors.h"
#include "formats/Files.h"

namespace assetgen {

void WriteAsset(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw formats::IOError("cannot create folder " + path.parent_path().string() + ": " +
                               error.message());
    formats::WriteFileAtomically(path, bytes, {.sync = false});
}

}  // namespace assetgen
