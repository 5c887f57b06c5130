// The store's folders and the paths of a creation's three files.
#include "engine/Paths.h"
#include "storage/Database.h"

namespace Database {

std::string pathModels() {
    return engine::Paths::PersistentDataPath().string() + "/Models";
}
// Ends in '/', unlike pathModels(), because callers append a storage ID directly.
std::string pathLocalModels() {
    return pathModels() + "/Local/";
}
std::string pathFeaturedModelsAndroid() {
    return engine::Paths::TemporaryCachePath().string() + "/FeaturedModels/";
}

namespace {
// For the ID "A" and "Preview.png" this gives pathLocalModels() + "A/Preview.png"; with
// absolutePath set, "/x/A" gives "/x/A/Preview.png". The ID is not checked here, so callers that
// take one from outside validate it first.
std::string FilePath(const std::string& storageID, bool absolutePath, const char* fileName) {
    return (absolutePath ? storageID : pathLocalModels() + storageID) + "/" + fileName;
}
}  // namespace

std::string GetBrixmoldFilePath(const std::string& storageID, bool absolutePath) {
    return FilePath(storageID, absolutePath, kBrixmoldFileName);
}
std::string GetMetaDataFilePath(const std::string& storageID, bool absolutePath) {
    return FilePath(storageID, absolutePath, kMetaDataFileName);
}
std::string GetPreviewFilePath(const std::string& storageID, bool absolutePath) {
    return FilePath(storageID, absolutePath, kPreviewFileName);
}

}  // namespace Database
