// Listing, copying and deleting whole creations.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Scratch.h"
#include "storage/Database.h"
#include "storage/FeaturedList.h"
#include "storage/FolderNames.h"
#include "storage/StreamingAssets.h"

namespace Database {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFeaturedListAsset = "FeaturedModels/FeaturedModels.txt";

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

// A store folder that does not exist yet gives an empty list. Scratch names are left out, so an
// unfinished leftover is not offered as a creation.
std::vector<std::string> GetAllLocalStorageIDs() {
    std::vector<std::string> ids;
    const fs::path folder = pathLocalModels();
    std::error_code error;
    if (!fs::is_directory(folder, error)) return ids;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (it->is_directory(error) && !formats::IsScratchName(name)) ids.push_back(std::move(name));
    }
    // increment overwrites what is_directory left in `error`, so an error here means that opening
    // or advancing the listing failed; it throws rather than pass off a partial list as complete.
    if (error) throw formats::IOError("cannot list " + folder.string() + ": " + error.message());
    std::sort(ids.begin(), ids.end());
    return ids;
}

void SweepStaleScratch() {
    for (const fs::path& folder :
         {fs::path(pathModels()), fs::path(pathLocalModels()), engine::Paths::TemporaryCachePath()})
        formats::SweepStaleScratch(folder);
}

std::vector<std::string> GetAllFeaturedStorageIDs() {
    std::vector<std::string> ids;
    if (!engine::Assets::Exists(kFeaturedListAsset)) {
        engine::Log::Warning(std::string("no featured creations: ") + kFeaturedListAsset +
                             " is not packaged");
        return ids;
    }
    const std::vector<uint8_t> bytes = storage::ReadAsset(kFeaturedListAsset);
    ids = storage::ParseFeaturedList(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Lines A, B, C come back as C, B, A: the last line of the list comes first.
    std::reverse(ids.begin(), ids.end());
    return ids;
}

// Joins the two strings as they are: no separator is added, and neither the ID nor the folder's
// existence is checked.
std::string GetAbsolutePathFromFeaturedStorageID(const std::string& featuredStorageID) {
    return pathFeaturedModelsAndroid() + featuredStorageID;
}

// A source lacking one of the three files gives nullopt before anything is created. The ID is
// asked for only after the copies succeed, right before Publish moves the folder to it.
std::optional<std::string> CopyFromAbsolutePath(const std::string& path) {
    const char* files[] = {kBrixmoldFileName, kMetaDataFileName, kPreviewFileName};
    for (const char* file : files)
        if (!IsFile(fs::path(path) / file)) return std::nullopt;
    formats::CreateFolders(pathLocalModels());
    // Made whole beside the store and moved in: a creation without all its files would be listed but
    // could not be opened.
    formats::ScratchFolder copy(pathModels(), "saving");
    for (const char* file : files) formats::CopyFileAtomically(fs::path(path) / file, copy.Path() / file);
    const std::string storageID = GetNewLocalStorageID();
    copy.Publish(pathLocalModels() + storageID);
    return storageID;
}

void DeleteLocalCreation(const std::string& storageID) {
    // Checked before the path is built, as the ID decides what gets deleted: ".." would lead to
    // the parent of the store.
    storage::ValidateFolderName(storageID, "storage ID");
    const fs::path folder = pathLocalModels() + storageID;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        engine::Log::Info("no creation folder to delete: " + folder.string());
        return;
    }
    const std::string files[] = {kBrixmoldFileName, kMetaDataFileName, kPreviewFileName};
    // An empty folder counts as holding only its files. If the listing fails, the files are
    // removed one by one instead.
    bool onlyItsFiles = true;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        onlyItsFiles = onlyItsFiles && std::find(std::begin(files), std::end(files),
                                                 it->path().filename().string()) != std::end(files);
    if (!error && onlyItsFiles) {
        // Gone in one step as far as the list is concerned: a kill part way leaves a swept scratch folder.
        formats::RemoveFolder(folder);
        return;
    }
    // Anything else in the folder stays, and with it the folder.
    for (const std::string& file : files) {
        // Removing a file that is already gone is no error, so a half-emptied folder can be
        // deleted again.
        fs::remove(folder / file, error);
        if (error)
            throw formats::IOError("cannot delete " + (folder / file).string() + ": " + error.message());
    }
    // remove refuses a folder that is not empty: with a stray "notes.txt" inside, the three files
    // go and then this throws IOError.
    fs::remove(folder, error);
    if (error) throw formats::IOError("cannot delete " + folder.string() + ": " + error.message());
}

// The listing is finished before the first deletion, so it does not run over a folder that is
// changing. The first failure ends the loop and leaves the later creations in place.
void DeleteAllLocalCreations() {
    for (const std::string& storageID : GetAllLocalStorageIDs()) DeleteLocalCreation(storageID);
}

}  // namespace Database
