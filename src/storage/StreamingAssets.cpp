/*
 * Brings packaged files out of the app's assets into real files in the temporary cache folder. The
 * bytes come through one reader that turns asset errors into I/O errors, and are then written
 * atomically. Model copies go to a named folder that is emptied first, so each call replaces the
 * result of the call before it; single files land directly in the cache folder. The cache path is
 * asked for anew on each call, so nothing is kept in memory between calls.
 */
#include "storage/StreamingAssets.h"

#include <filesystem>

#include "engine/Assets.h"
#include "engine/Paths.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "storage/Database.h"
#include "storage/FolderNames.h"

namespace storage {

std::vector<uint8_t> ReadAsset(std::string_view relativePath) {
    try {
        return engine::Assets::Read(relativePath);
    } catch (const engine::AssetError& error) {
        throw formats::IOError(error.what());
    }
}

}  // namespace storage

namespace Utilities {
namespace {

namespace fs = std::filesystem;

fs::path CacheFolder() {
    return engine::Paths::TemporaryCachePath();
}

// "a/b/" and "a/b" name the same package folder.
std::string WithoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// Deleting the folder before making it again keeps files of an earlier copy from mixing with the
// new ones.
fs::path RecreateCacheFolder(const char* name) {
    const fs::path folder = CacheFolder() / name;
    formats::RemoveAll(folder);
    formats::CreateFolders(folder);
    return folder;
}

std::string CopyModel(const char* cacheFolderName, const std::string& packageFolder) {
    // Read first: a missing model leaves the previous copy in place.
    const std::vector<uint8_t> bytes =
        storage::ReadAsset(WithoutTrailingSlashes(packageFolder) + "/" + Database::kBrixmoldFileName);
    const fs::path folder = RecreateCacheFolder(cacheFolderName);
    formats::WriteFileAtomically(folder / Database::kBrixmoldFileName, bytes);
    return folder.string();
}

}  // namespace

void CopyStreamingAssetsFeaturedModels(const std::vector<std::string>& ids) {
    // All IDs are checked before the cache folder is emptied, so one bad ID throws while the
    // previous copies still stand.
    for (const std::string& id : ids) storage::ValidateFolderName(id, "featured creation");
    const fs::path root = RecreateCacheFolder("FeaturedModels");
    for (const std::string& id : ids) {
        formats::CreateFolders(root / id);
        for (const char* file :
             {Database::kBrixmoldFileName, Database::kMetaDataFileName, Database::kPreviewFileName})
            formats::WriteFileAtomically(root / id / file,
                                         storage::ReadAsset("FeaturedModels/" + id + "/" + file));
    }
}

std::string GetStreamingAssetMenuModel(const std::string& localSourcePath) {
    return CopyModel("MenuModel", localSourcePath);
}

std::string GetStreamingAssetObjectModel(const std::string& localPath) {
    return CopyModel("ObjectModel", localPath);
}

std::string GetStreamingAssetFile(const std::string& localSourcePath) {
    // Reading comes first, so a missing asset throws before the existing copy is touched.
    const std::vector<uint8_t> bytes = storage::ReadAsset(localSourcePath);
    // Only the last path component is kept: "a/b/c.txt" becomes "c.txt" in the cache, and two
    // assets with the same file name share one copy.
    const fs::path target = CacheFolder() / fs::path(localSourcePath).filename();
    formats::CreateFolders(CacheFolder());
    // Replaced in one step, never removed first: another run of the app may be reading the copy.
    if (fs::is_directory(target)) formats::RemoveAll(target);
    formats::WriteFileAtomically(target, bytes);
    return target.string();
}

}  // namespace Utilities
