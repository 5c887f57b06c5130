// Saving a creation as one step: the files are made in a staging folder and the folder is moved into the
// store only when all of them are complete.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "formats/Errors.h"
#include "storage/Database.h"
#include "storage/FileIO.h"
#include "storage/FolderNames.h"

namespace Database {
namespace {

namespace fs = std::filesystem;

// A folder beside the store's (same file system, so the move is a rename), out of the store's listing;
// removed with what it holds unless it was moved into place.
class StagingFolder {
  public:
    StagingFolder() {
        storage::CreateFolders(pathLocalModels());
        std::string pattern = pathModels() + "/.saving-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw formats::IOError("cannot create a folder to save in beside " + pathLocalModels() + ": " +
                                   std::error_code(errno, std::generic_category()).message());
        path_ = pattern;
    }
    ~StagingFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    std::string Path() const { return path_.string(); }
    void MoveTo(const fs::path& destination) {
        std::error_code error;
        fs::rename(path_, destination, error);
        if (error) throw formats::IOError("cannot save " + destination.string() + ": " + error.message());
        path_.clear();
    }

  private:
    fs::path path_;
};

void StagePreview(const CreationToSave& creation, const std::string& folder) {
    const std::string target = GetPreviewFilePath(folder, true);
    if (creation.previewSource) {
        storage::MoveFileReplacing(*creation.previewSource, target);
    } else if (creation.previewOf) {
        const std::string source = GetPreviewFilePath(*creation.previewOf, false);
        std::error_code error;
        if (fs::exists(source, error)) storage::CopyFileAtomically(source, target);
    }
}

}  // namespace

std::string SaveToNewLocalStorage(const CreationToSave& creation,
                                  const std::optional<std::string>& replaces) {
    if (replaces) storage::ValidateFolderName(*replaces, "storage ID");
    if (creation.previewOf) storage::ValidateFolderName(*creation.previewOf, "storage ID");
    StagingFolder staging;
    StagePreview(creation, staging.Path());
    SaveMetaDataToAbsolutePath(staging.Path(), creation.metaData);
    SaveBrixmoldFileToAbsolutePath(staging.Path(), creation.blocks, creation.size, creation.shapes);

    const std::string storageID = GetNewLocalStorageID();
    staging.MoveTo(pathLocalModels() + storageID);
    if (replaces) {
        // The creation is saved; an old folder that cannot go only costs a duplicate in the list.
        std::error_code error;
        fs::remove_all(pathLocalModels() + *replaces, error);
        if (error)
            engine::Log::Warning("cannot remove the earlier copy " + pathLocalModels() + *replaces + ": " +
                                 error.message());
    }
    return storageID;
}

}  // namespace Database
