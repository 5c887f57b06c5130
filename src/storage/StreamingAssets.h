#pragma once
// Copies of packaged creations (featured, demo and object models) and other packaged files into the
// temporary cache folder, where the creation store reads them by absolute path. Package paths are
// relative to the asset root (engine::Assets) and checked there: absolute paths and ".." are refused.
// Failures throw formats::IOError (a missing or refused asset included).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace storage {
// The packaged file's bytes; engine::AssetError becomes formats::IOError.
std::vector<uint8_t> ReadAsset(std::string_view relativePath);
}  // namespace storage

namespace Utilities {

// Recreates cache + "/FeaturedModels" and copies each id's three creation files from the package folder
// "FeaturedModels/<id>" into a folder <id> inside it.
void CopyStreamingAssetsFeaturedModels(const std::vector<std::string>& ids);
// Recreates cache + "/MenuModel" holding only the packaged "<localSourcePath>/Data.brixmold"; returns
// the folder's path.
std::string GetStreamingAssetMenuModel(const std::string& localSourcePath);
// The same with cache + "/ObjectModel".
std::string GetStreamingAssetObjectModel(const std::string& localPath);
// Copies one packaged file to cache + "/" + its file name, replacing a file or folder of that name;
// returns the copy's path.
std::string GetStreamingAssetFile(const std::string& localSourcePath);

}  // namespace Utilities
