/*
 * Writes bytes to a path, first creating its parent folder unless the path has none.
 */
#include "common/AssetFile.h"

#include "formats/Files.h"

namespace assetgen {

void WriteAsset(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    if (path.has_parent_path()) formats::CreateFolders(path.parent_path());
    formats::WriteFileAtomically(path, bytes, {.sync = false});
}

}  // namespace assetgen
